#pragma once

#include "SpeechService.h"

#include <memory>

class QTextToSpeech;

// The speech service on Qt TextToSpeech (speech-dispatcher on Linux). Making it connects to
// the service and lists its voices, which can take seconds on a loaded machine.
class QtSpeechService : public SpeechService
{
public:
    QtSpeechService();
    ~QtSpeechService() override;

    bool isAvailable() const override;
    QList<QLocale> locales() const override;
    QLocale locale() const override;
    bool setLocale(const QLocale &locale) override;
    QStringList voices() const override;
    QString voice() const override;
    bool setVoice(const QString &name) override;
    void say(const QString &text) override;
    void stop() override;

private:
    std::unique_ptr<QTextToSpeech> m_tts;
};
