#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class SpeechEngine;

// The speech setup's own step: says whether the speech engine has a Japanese voice. With
// one, it names the voice and offers to read a short Japanese sentence with it; without
// one, it says what an administrator installs so that reading aloud works. It runs no
// command itself.
class VoiceCheckWindow : public QDialog
{
    Q_OBJECT
public:
    explicit VoiceCheckWindow(SpeechEngine &engine, QWidget *parent = nullptr);

    bool voiceFound() const { return m_voiceFound; }
    // What the program ends with: 0 with a Japanese voice, 1 without.
    int exitCode() const { return m_voiceFound ? 0 : 1; }

    QString message() const;
    // The install command shown without a voice; empty with one.
    QString installCommand() const;
    // The button that reads the sample sentence; nullptr without a voice.
    QPushButton *listenButton() const { return m_listen; }

    static QString sampleSentence();

private:
    SpeechEngine &m_engine;
    bool m_voiceFound = false;
    QLabel *m_message = nullptr;
    QLabel *m_command = nullptr;
    QPushButton *m_listen = nullptr;
};
