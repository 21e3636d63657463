#pragma once

#include <QString>

// Opens a web address in the desktop's browser, or a file with the desktop's program for it.
class UrlOpener
{
public:
    virtual ~UrlOpener() = default;
    virtual bool openUrl(const QString &address) = 0;
};
