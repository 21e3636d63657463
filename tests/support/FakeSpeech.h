#pragma once

#include "SpeechEngine.h"

#include <QStringList>

// A speech engine that records what it is asked to read. It has its Japanese voice from the
// start unless a test says otherwise; answer() lets a test play the speech service answering.
class FakeSpeech : public SpeechEngine
{
public:
    VoiceState state = VoiceState::Found;
    QString voice = QStringLiteral("ja");
    QStringList spoken;

    VoiceState voiceState() const override { return state; }
    QString voiceName() const override { return state == VoiceState::Found ? voice : QString(); }
    void speak(const QString &text) override { spoken.append(text); }
    void stop() override {}

    // The service answers, with the named Japanese voice or, with an empty name, without one.
    void answer(const QString &name)
    {
        voice = name;
        state = name.isEmpty() ? VoiceState::Missing : VoiceState::Found;
        Q_EMIT voiceKnown();
    }
};
