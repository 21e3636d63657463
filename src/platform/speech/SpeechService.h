#pragma once

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

// A text-to-speech service as the platform offers it: voices grouped by locale, and one
// locale with one of its voices that speaks. Looking at a locale's voices means making it
// the current locale. Used from one thread; each call may take as long as the service takes
// to answer.
class SpeechService
{
public:
    virtual ~SpeechService() = default;

    // False when there is no service to talk to; then it has no locales and says nothing.
    virtual bool isAvailable() const = 0;
    virtual QList<QLocale> locales() const = 0;
    virtual QLocale locale() const = 0;
    // Makes `locale` current with a voice of its own; false, and the locale unchanged, when
    // the service cannot.
    virtual bool setLocale(const QLocale &locale) = 0;
    // The voices of the current locale, and the one that speaks.
    virtual QStringList voices() const = 0;
    virtual QString voice() const = 0;
    virtual bool setVoice(const QString &name) = 0;
    virtual void say(const QString &text) = 0;
    virtual void stop() = 0;
};
