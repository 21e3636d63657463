#pragma once

#include <QString>

#include <optional>

// The bar's state, shared by the drill cycle, the typewriter, the speech timer and the
// control strip. Everything starts at zero, false or empty.
struct DrillState
{
    // What the cycle shows next of the current word; one at a time, in this order.
    enum class Phase { None, Word, PartOfSpeech, Meaning, Examples };

    // What was last handed to the typewriter.
    enum Step {
        NothingPending = 0,
        WordTyped = 1,
        PartOfSpeechTyped = 3, // also the empty-list notice
        MeaningTyped = 4,
        ExampleTyped = 5,
        TranslationTyped = 6,
    };

    enum class Notice {
        None,     // ordinary text
        Once,     // a notice, typed once
        Question, // a question waiting for yes or no, typed over and over
    };

    int wordNo = 0;    // 1-based number of the current or next word
    int exampleNo = 0; // 1-based number of the example being shown
    Phase phase = Phase::None;
    bool typingBusy = false; // the typewriter has text to type; the cycle waits
    int step = NothingPending;
    QString tickerText; // what the typewriter types
    QString speechText; // what the speech timer reads aloud
    int typePos = 0;    // characters of tickerText typed so far
    Notice notice = Notice::None;
    // What the ticker showed (its text as written) when the notice being typed began; shown
    // again once the notice is typed, unless the drill has gone on meanwhile.
    std::optional<QString> beforeNotice;
    int repeatCount = 0; // how often the current word's cycle has run
    bool running = false; // the cycle runs; the play/pause link shows pause
};
