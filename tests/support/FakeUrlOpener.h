#pragma once

#include "outside/UrlOpener.h"

#include <QStringList>

// Notes each address it is asked to open; every one opens.
class FakeUrlOpener : public UrlOpener
{
public:
    QStringList opened;

    bool openUrl(const QString &address) override
    {
        opened << address;
        return true;
    }
};
