#pragma once

// The short click a menu button makes when the mouse comes onto it. A click asked for while
// one is still playing is not played; without a sound device nothing is heard.
class ClickSound
{
public:
    virtual ~ClickSound() = default;
    virtual void play() = 0;
};
