/*
 * Passes calls on to QTextToSpeech and names voices by plain strings. Without an engine m_tts
 * stays null: getters give empty or default values, setters give false. The voices are those of
 * the current locale, so setLocale() has to come before voices() and setVoice().
 */
#include "QtSpeechService.h"

#include <QTextToSpeech>

QtSpeechService::QtSpeechService()
{
    if (!QTextToSpeech::availableEngines().isEmpty())
        m_tts = std::make_unique<QTextToSpeech>();
}

QtSpeechService::~QtSpeechService() = default;

bool QtSpeechService::isAvailable() const
{
    if (!m_tts)
        return false;
    // An engine that answered but had no voice for the desktop's language reports an error,
    // yet reads every language it has a voice for.
    return m_tts->state() != QTextToSpeech::Error || !m_tts->availableLocales().isEmpty();
}

QList<QLocale> QtSpeechService::locales() const
{
    return m_tts ? m_tts->availableLocales() : QList<QLocale>();
}

QLocale QtSpeechService::locale() const
{
    return m_tts ? m_tts->locale() : QLocale();
}

bool QtSpeechService::setLocale(const QLocale &locale)
{
    if (!m_tts)
        return false;
    m_tts->setLocale(locale);
    // Qt's setter returns nothing, so reading the locale back shows whether the engine took it.
    return m_tts->locale() == locale;
}

QStringList QtSpeechService::voices() const
{
    QStringList names;
    if (m_tts) {
        const QList<QVoice> voices = m_tts->availableVoices();
        for (const QVoice &voice : voices)
            names.append(voice.name());
    }
    return names;
}

QString QtSpeechService::voice() const
{
    return m_tts ? m_tts->voice().name() : QString();
}

bool QtSpeechService::setVoice(const QString &name)
{
    if (!m_tts)
        return false;
    // Qt wants a QVoice, so the name is looked up; the first match counts. A voice of another
    // locale is not found, and the current one stays.
    const QList<QVoice> voices = m_tts->availableVoices();
    for (const QVoice &voice : voices) {
        if (voice.name() == name) {
            m_tts->setVoice(voice);
            return m_tts->voice().name() == name;
        }
    }
    return false;
}

void QtSpeechService::say(const QString &text)
{
    if (m_tts)
        m_tts->say(text);
}

void QtSpeechService::stop()
{
    if (m_tts)
        m_tts->stop();
}
