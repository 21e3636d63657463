#pragma once

#include "SpeechEngine.h"

#include <QList>
#include <QVoice>
#include <memory>

class QTextToSpeech;

// The speech engine on Qt TextToSpeech. Voices are gathered over every locale the engine
// offers, so a Japanese voice is found whatever the desktop's language.
class QtSpeechEngine : public SpeechEngine
{
public:
    QtSpeechEngine();
    ~QtSpeechEngine() override;

    QVector<Voice> voices() const override;
    bool selectVoice(int index) override;
    void speak(const QString &text) override;
    void stop() override;

private:
    struct Entry {
        QLocale locale;
        QVoice voice;
    };
    std::unique_ptr<QTextToSpeech> m_tts;
    QList<Entry> m_voices;
};
