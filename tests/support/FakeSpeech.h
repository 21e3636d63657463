#pragma once

#include "SpeechEngine.h"

#include <QStringList>

// A speech engine with given voices that records what it is asked to do.
class FakeSpeech : public SpeechEngine
{
public:
    QVector<Voice> offered;
    int selected = -1;
    QStringList spoken;

    QVector<Voice> voices() const override { return offered; }
    bool selectVoice(int index) override
    {
        if (index < 0 || index >= offered.size())
            return false;
        selected = index;
        return true;
    }
    void speak(const QString &text) override { spoken.append(text); }
    void stop() override {}
};
