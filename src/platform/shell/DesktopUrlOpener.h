#pragma once

#include "outside/UrlOpener.h"

// Opens an address with the desktop's program for it (QDesktopServices): a web address in
// the browser. An address that is no valid URL opens nothing.
class DesktopUrlOpener : public UrlOpener
{
public:
    bool openUrl(const QString &address) override;
};
