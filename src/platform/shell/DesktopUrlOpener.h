#pragma once

#include "outside/UrlOpener.h"

// Opens an address with the desktop's program for it: a web address in the browser. An
// address that is no valid URL opens nothing.
//
// Where the desktop opens addresses through xdg-open, openUrlOrTell() runs it and hears when
// it gives up (it ends with a code other than 0 when no program takes the address); elsewhere
// it is QDesktopServices, which answers at once.
class DesktopUrlOpener : public UrlOpener
{
public:
    bool openUrl(const QString &address) override;
    void openUrlOrTell(const QString &address, QObject *context, std::function<void()> notOpened) override;
};
