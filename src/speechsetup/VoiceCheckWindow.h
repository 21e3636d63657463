#pragma once

#include "RepeatTimer.h"
#include "VoiceCheckExit.h"

#include <QDialog>

class QDialogButtonBox;
class QLabel;
class QPushButton;
class SpeechEngine;

// The speech setup's own step: says whether the speech engine has a Japanese voice. While
// the speech service has not answered it says that it is checking, for as long as the
// service takes, and gives up only after NoAnswerMs without an answer. With a voice, it names
// it and offers to read a short Japanese sentence with it; without one, it says what an
// administrator installs so that reading aloud works. It runs no command itself.
class VoiceCheckWindow : public QDialog
{
    Q_OBJECT
public:
    static constexpr int NoAnswerMs = 30000;

    // `timers` makes the timer of the wait for an answer (real timers when empty).
    explicit VoiceCheckWindow(SpeechEngine &engine, const RepeatTimerFactory &timers = {},
                              QWidget *parent = nullptr);

    bool voiceFound() const { return m_voiceFound; }
    // What the program ends with: whether a Japanese voice is there.
    int exitCode() const { return m_voiceFound ? VoiceCheckExit::VoiceFound : VoiceCheckExit::NoVoice; }

    QString message() const;
    // The install command shown without a voice; empty otherwise.
    QString installCommand() const;
    // The button that reads the sample sentence; nullptr without a voice.
    QPushButton *listenButton() const { return m_listen; }

    // The window's title, which also names the program.
    static QString title();
    static QString checkingText();
    static QString sampleSentence();

private:
    void showAnswer();
    void showNoAnswer();

    SpeechEngine &m_engine;
    RepeatTimer *m_noAnswerTimer;
    bool m_voiceFound = false;
    QLabel *m_message = nullptr;
    QLabel *m_command = nullptr;
    QLabel *m_afterInstall = nullptr;
    QPushButton *m_listen = nullptr;
    QDialogButtonBox *m_buttons = nullptr;
};
