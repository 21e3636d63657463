/*
 * Collects the voices of all locales once, in the constructor, and speaks on the caller's thread.
 * A position in voices() is the index selectVoice() takes, as both follow m_voices. Without an
 * engine m_tts stays null and the list empty.
 */
#include "QtSpeechEngine.h"

#include <QTextToSpeech>

QtSpeechEngine::QtSpeechEngine()
{
    const QStringList engines = QTextToSpeech::availableEngines();
    if (engines.isEmpty())
        return;
    m_tts = std::make_unique<QTextToSpeech>();
    if (m_tts->state() == QTextToSpeech::Error)
        return;
    const QList<QLocale> locales = m_tts->availableLocales();
    for (const QLocale &locale : locales) {
        // availableVoices() covers only the current locale, so each is set in turn; the last one
        // stays set until selectVoice().
        m_tts->setLocale(locale);
        const QList<QVoice> voices = m_tts->availableVoices();
        for (const QVoice &voice : voices)
            m_voices.append({locale, voice});
    }
}

QtSpeechEngine::~QtSpeechEngine() = default;

QVector<SpeechEngine::Voice> QtSpeechEngine::voices() const
{
    QVector<Voice> result;
    for (const Entry &entry : m_voices)
        result.append({entry.voice.name(), entry.locale.language()});
    return result;
}

bool QtSpeechEngine::selectVoice(int index)
{
    if (!m_tts || index < 0 || index >= m_voices.size())
        return false;
    // The locale goes first, since setting it can change the voice.
    m_tts->setLocale(m_voices[index].locale);
    m_tts->setVoice(m_voices[index].voice);
    return true;
}

void QtSpeechEngine::speak(const QString &text)
{
    if (m_tts && !text.isEmpty())
        m_tts->say(text);
}

void QtSpeechEngine::stop()
{
    if (m_tts)
        m_tts->stop();
}
