#pragma once

#include <QObject>
#include <QString>

// What the programs need of text-to-speech: Japanese read aloud with a Japanese voice, or
// not at all. The engine finds its Japanese voice by itself, as soon as the speech service
// answers; until then it keeps the last text asked for and reads it once the voice is
// known. Without a Japanese voice nothing is spoken, whatever the desktop's language.
// Every call returns at once.
//
// An engine looks for its voice from the moment it is made, or, made with Start::WhenAsked,
// from the moment the program asks for it (lookForVoice()) or first asks it to read: a
// program whose first screen needs every processor starts the speech service after it.
class SpeechEngine : public QObject
{
    Q_OBJECT
public:
    enum class VoiceState {
        Searching, // the speech service has not answered yet
        Found,     // Japanese is read with voiceName()
        Missing    // no Japanese voice, or no speech service: nothing is read
    };

    enum class Start {
        AtOnce,   // the engine looks for its voice as soon as it is made
        WhenAsked // only once lookForVoice() or speak() is called
    };

    using QObject::QObject;

    virtual VoiceState voiceState() const = 0;
    // The Japanese voice's name; empty unless Found.
    virtual QString voiceName() const = 0;
    // Reads the words of `text` (SpeakableText): no bracket or symbol is read by name.
    virtual void speak(const QString &text) = 0;
    virtual void stop() = 0;
    // An engine made to wait starts looking for its voice now; any other has started already.
    virtual void lookForVoice() {}

Q_SIGNALS:
    // The voice state has left Searching.
    void voiceKnown();
};
