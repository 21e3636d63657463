#pragma once

#include "SpeechEngine.h"

// A speech engine without a voice that says nothing: benchmarks measure the programs, not speech.
class SilentSpeech : public SpeechEngine
{
public:
    VoiceState voiceState() const override { return VoiceState::Missing; }
    QString voiceName() const override { return QString(); }
    void speak(const QString &) override {}
    void stop() override {}
};
