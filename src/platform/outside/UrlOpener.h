#pragma once

#include <QString>

#include <functional>

class QObject;

// Opens a web address in the desktop's browser, or a file with the desktop's program for it.
class UrlOpener
{
public:
    virtual ~UrlOpener() = default;
    // False when the address could not be handed to the desktop.
    virtual bool openUrl(const QString &address) = 0;

    // As openUrl(), and tells when the address was not opened after all: `notOpened` runs at
    // once when the address could not be handed over, or later, from the event loop, when
    // the desktop's opener has given up on it (no program takes it). With a `context`, it
    // runs only while the context lives.
    virtual void openUrlOrTell(const QString &address, QObject *context, std::function<void()> notOpened)
    {
        Q_UNUSED(context);
        if (!openUrl(address) && notOpened)
            notOpened();
    }
};
