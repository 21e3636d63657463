#pragma once

// The program's About box. The command that asks for it only shows it.
class AboutBox
{
public:
    virtual ~AboutBox() = default;
    virtual void showAbout() = 0;
};
