#pragma once

#include "SpeechService.h"

#include <QMutex>
#include <QMutexLocker>
#include <memory>
#include <utility>

// A speech service with given locales and voices that notes every locale it is put on and
// every text it is asked to say, with the locale it says it in. The notes are shared, so a
// test can read them while the service works on another thread.
class FakeSpeechService : public SpeechService
{
public:
    struct Said {
        QString text;
        QLocale locale;
        QString voice;
        bool operator==(const Said &o) const { return text == o.text && locale == o.locale && voice == o.voice; }
    };
    struct Notes {
        mutable QMutex mutex;
        QList<QLocale> localesSet;
        QList<Said> said;
        QLocale locale; // where the service stands

        QList<QLocale> setLocales() const { const QMutexLocker lock(&mutex); return localesSet; }
        QList<Said> saidTexts() const { const QMutexLocker lock(&mutex); return said; }
        QLocale current() const { const QMutexLocker lock(&mutex); return locale; }
    };

    // `start` is the locale the service stands on at first, as the desktop's language puts it.
    FakeSpeechService(QList<std::pair<QLocale, QStringList>> voicesByLocale, const QLocale &start)
        : m_voicesByLocale(std::move(voicesByLocale))
    {
        m_notes->locale = start;
    }

    std::shared_ptr<Notes> notes() const { return m_notes; }

    bool available = true;
    // Taking a locale takes its first voice along, as speech-dispatcher does.
    bool localeTakesVoice = true;

    bool isAvailable() const override { return available; }
    QList<QLocale> locales() const override
    {
        QList<QLocale> locales;
        for (const auto &entry : m_voicesByLocale)
            locales.append(entry.first);
        return locales;
    }
    QLocale locale() const override { return m_notes->current(); }
    bool setLocale(const QLocale &locale) override
    {
        const QMutexLocker lock(&m_notes->mutex);
        m_notes->localesSet.append(locale);
        const QStringList voices = voicesOf(locale);
        if (voices.isEmpty())
            return false;
        m_notes->locale = locale;
        if (localeTakesVoice)
            m_voice = voices.first();
        return true;
    }
    QStringList voices() const override { return voicesOf(m_notes->current()); }
    QString voice() const override { return m_voice; }
    bool setVoice(const QString &name) override
    {
        if (!voices().contains(name))
            return false;
        m_voice = name;
        return true;
    }
    void say(const QString &text) override
    {
        const QMutexLocker lock(&m_notes->mutex);
        m_notes->said.append({text, m_notes->locale, m_voice});
    }
    void stop() override {}

private:
    QStringList voicesOf(const QLocale &locale) const
    {
        for (const auto &entry : m_voicesByLocale) {
            if (entry.first == locale)
                return entry.second;
        }
        return {};
    }

    QList<std::pair<QLocale, QStringList>> m_voicesByLocale;
    QString m_voice;
    std::shared_ptr<Notes> m_notes = std::make_shared<Notes>();
};

// The locales of a desktop in Chinese whose speech service has voices for many languages;
// Turkmen and Kannada come after Japanese, as speech-dispatcher lists them.
inline QList<std::pair<QLocale, QStringList>> ManyLocales(bool withJapanese = true)
{
    QList<std::pair<QLocale, QStringList>> list{
        {QLocale(QLocale::Chinese, QLocale::China), {"Chinese (Mandarin)"}},
        {QLocale(QLocale::English, QLocale::UnitedStates), {"English (America)"}},
    };
    if (withJapanese)
        list.append({QLocale(QLocale::Japanese, QLocale::Japan), {"Japanese", "Japanese+female1"}});
    list.append({QLocale(QLocale::Turkmen, QLocale::Turkmenistan), {"Turkmen"}});
    list.append({QLocale(QLocale::Kannada, QLocale::India), {"Kannada"}});
    return list;
}
