#pragma once

#include "SpeechEngine.h"

// A speech engine without voices that says nothing: benchmarks measure the programs, not speech.
class SilentSpeech : public SpeechEngine
{
public:
    QVector<Voice> voices() const override { return {}; }
    bool selectVoice(int) override { return false; }
    void speak(const QString &) override {}
    void stop() override {}
};
