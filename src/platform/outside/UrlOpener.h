#pragma once

#include <QString>
#include <QUrl>

#include <functional>

class QObject;

// Opens a web address in the desktop's browser, or a file with the desktop's program for it.
class UrlOpener
{
public:
    virtual ~UrlOpener() = default;
    // False when the address could not be handed to the desktop. Nothing is heard of the
    // desktop giving up on it later: help pages and web addresses open with openUrlOrSay().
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

    // As openUrlOrTell(), with the words every program uses for it: `say` gets
    // notOpenedText(address), to show in the program's own way.
    void openUrlOrSay(const QString &address, QObject *context, std::function<void(const QString &text)> say)
    {
        openUrlOrTell(address, context, [address, say = std::move(say)] {
            if (say)
                say(notOpenedText(address));
        });
    }

    // "Nothing opens it": a local file named by its path, any other address as it is.
    static QString notOpenedText(const QString &address)
    {
        const QUrl url(address);
        const QString shown = url.isLocalFile() ? url.toLocalFile() : address;
        return QStringLiteral("无法打开“%1”：没有可以打开它的程序。").arg(shown);
    }
};
