#pragma once

#include "ExampleSplitter.h"
#include "dictfile/EntryRecord.h"

#include <functional>

class RepeatTimer;
class SettingsStore;
class WordList;
struct DrillState;

// What the bar shows next. For each word of the range: the word (reading and written form,
// also read aloud), its parts of speech, its meaning and, when examples are on, each example
// (read aloud) and its translation; after the configured number of showings the next word,
// in list order or at random within the range. Each text is handed to the typewriter, and the
// cycle waits while it types.
//
// The next word is chosen as soon as a word has been typed, while the rest of the word shown
// is still to come: previous and next count from the word already chosen.
class DrillCycle
{
public:
    // A number drawn uniformly from [0, 1).
    using RandomSource = std::function<double()>;
    struct Timers {
        RepeatTimer &cycle;
        RepeatTimer &typewriter;
        RepeatTimer &speech;
    };

    // `onStopped` runs when the cycle stops by itself (an empty list).
    DrillCycle(DrillState &state, const WordList &words, const SettingsStore &settings, Timers timers,
               RandomSource random, std::function<void()> onStopped);

    // One tick of the cycle's timer.
    void tick();

    // The word shown last, as stored; nullptr before the first word.
    const EntryRecord *shownWord() const { return m_wordShown ? &m_entry : nullptr; }
    // Forgets the word shown and its examples (the settings window may change the list).
    void forgetWord();

private:
    void stopWithNotice();
    void showWord();
    void countShowing();
    void showPhase();
    void handOver(const QString &text, int step);
    void speakLater(const QString &text);

    DrillState &m_state;
    const WordList &m_words;
    const SettingsStore &m_settings;
    Timers m_timers;
    RandomSource m_random;
    std::function<void()> m_onStopped;
    EntryRecord m_entry; // the word shown last
    bool m_wordShown = false;
    ExampleList m_examples;
};
