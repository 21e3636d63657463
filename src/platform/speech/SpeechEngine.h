#pragma once

#include <QLocale>
#include <QString>
#include <QVector>

// A text-to-speech engine: voices numbered from 0, each with its language.
// With no speech service there are no voices, and speaking does nothing.
class SpeechEngine
{
public:
    struct Voice {
        QString name;
        QLocale::Language language = QLocale::AnyLanguage;
    };

    virtual ~SpeechEngine() = default;
    virtual QVector<Voice> voices() const = 0;
    virtual bool selectVoice(int index) = 0;
    virtual void speak(const QString &text) = 0;
    virtual void stop() = 0;
};
