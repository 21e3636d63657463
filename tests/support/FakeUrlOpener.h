#pragma once

#include "outside/UrlOpener.h"

#include <QCoreApplication>
#include <QPointer>
#include <QStringList>
#include <QTimer>

// Notes each address it is asked to open; unless told otherwise, every one opens. With
// `refusesAtOnce`, none can be handed to the desktop (no opener at all); with `givesUpLater`,
// each is handed over but the desktop gives up on it a moment later, as xdg-open does
// without a program for it.
class FakeUrlOpener : public UrlOpener
{
public:
    QStringList opened;
    bool refusesAtOnce = false;
    bool givesUpLater = false;

    bool openUrl(const QString &address) override
    {
        opened << address;
        return !refusesAtOnce;
    }

    void openUrlOrTell(const QString &address, QObject *context, std::function<void()> notOpened) override
    {
        if (!openUrl(address)) {
            if (notOpened)
                notOpened();
            return;
        }
        if (!givesUpLater || !notOpened)
            return;
        const QPointer<QObject> alive(context);
        QTimer::singleShot(0, QCoreApplication::instance(), [alive, bound = context != nullptr, notOpened] {
            if (!bound || alive)
                notOpened();
        });
    }
};
