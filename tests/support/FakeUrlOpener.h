#pragma once

#include "outside/UrlOpener.h"

#include <QCoreApplication>
#include <QPointer>
#include <QStringList>
#include <QTimer>

// Notes each address it is asked to open; every one opens. With `givesUpLater`, each is
// handed over but the desktop gives up on it a moment later, as xdg-open does without a
// program for it.
class FakeUrlOpener : public UrlOpener
{
public:
    QStringList opened;
    bool givesUpLater = false;

    bool openUrl(const QString &address) override
    {
        opened << address;
        return true;
    }

    void openUrlOrTell(const QString &address, QObject *context, std::function<void()> notOpened) override
    {
        openUrl(address);
        if (!givesUpLater || !notOpened)
            return;
        const QPointer<QObject> alive(context);
        QTimer::singleShot(0, QCoreApplication::instance(), [alive, bound = context != nullptr, notOpened] {
            if (!bound || alive)
                notOpened();
        });
    }
};
