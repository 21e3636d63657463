/*
 * Advances the drill by at most one stage per tick and hands the stage's text to the typewriter.
 * handOver() sets typingBusy, which holds back later ticks while it stays set, and records in step
 * which text was handed over. The first free tick afterwards reads step and moves on to the next
 * text. A full round goes from the word through part of speech and meaning to pairs of example and
 * translation, then back to the word.
 */
#include "DrillCycle.h"

#include "DrillSettings.h"
#include "DrillState.h"
#include "DrillTexts.h"
#include "RepeatTimer.h"
#include "SettingsStore.h"
#include "WordList.h"
#include "text/SettingNumber.h"

using Phase = DrillState::Phase;

DrillCycle::DrillCycle(DrillState &state, const WordList &words, const SettingsStore &settings, Timers timers,
                       RandomSource random, std::function<void()> onStopped)
    : m_state(state)
    , m_words(words)
    , m_settings(settings)
    , m_timers(timers)
    , m_random(std::move(random))
    , m_onStopped(std::move(onStopped))
{
}

void DrillCycle::tick()
{
    // Checked before typingBusy, so an empty list stops the cycle even while a text is being
    // typed.
    if (m_words.isEmpty()) {
        stopWithNotice();
        return;
    }
    if (m_state.phase == Phase::None)
        m_state.phase = Phase::Word;
    if (m_state.wordNo < 1)
        m_state.wordNo = 1;
    if (m_state.typingBusy)
        return;

    switch (m_state.step) {
    case DrillState::WordTyped:
        // Cleared first, because showPhase() may hand over a new text and set step again.
        m_state.step = DrillState::NothingPending;
        m_state.phase = Phase::PartOfSpeech;
        countShowing();
        break;
    case DrillState::PartOfSpeechTyped:
        m_state.step = DrillState::NothingPending;
        m_state.phase = Phase::Meaning;
        break;
    case DrillState::MeaningTyped:
        m_state.step = DrillState::NothingPending;
        m_state.phase = Phase::Examples;
        m_state.exampleNo = 1;
        break;
    case DrillState::ExampleTyped:
        m_state.step = DrillState::NothingPending;
        // exampleNo counts from 1, the lists from 0; it moves on only after the translation, so
        // both texts of a pair use the same number.
        handOver(m_examples.translations.value(m_state.exampleNo - 1), DrillState::TranslationTyped);
        return;
    case DrillState::TranslationTyped:
        m_state.step = DrillState::NothingPending;
        ++m_state.exampleNo;
        return;
    default:
        // Within the range: past its end comes its first word, before its start its last.
        if (m_state.wordNo > m_words.lastWordNo())
            m_state.wordNo = m_words.firstWordNo();
        if (m_state.wordNo < m_words.firstWordNo())
            m_state.wordNo = m_words.lastWordNo();
        if (m_state.phase == Phase::Word) {
            showWord();
            return;
        }
        break;
    }
    showPhase();
}

void DrillCycle::stopWithNotice()
{
    const QString failure = m_words.failure();
    handOver(failure.isEmpty() ? EmptyListNotice() : FailedListNotice(failure, m_words.failedOnNotebook()), DrillState::PartOfSpeechTyped);
    // Typed once; play types it again.
    m_state.notice = DrillState::Notice::Once;
    m_state.typePos = 0;
    // Just the cycle's timer stops here; the typewriter that handOver() started is left running to
    // type the notice.
    m_timers.cycle.stop();
    m_state.running = false;
    if (m_onStopped)
        m_onStopped();
}

void DrillCycle::forgetWord()
{
    m_entry = EntryRecord();
    m_examples = ExampleList();
    m_wordShown = false;
}

void DrillCycle::showWord()
{
    // shownWord() points at m_entry, so a pointer kept from an earlier word shows the new one from
    // here on.
    m_entry = m_words.entry(m_state.wordNo);
    m_wordShown = true;
    m_examples = EntryExamples(m_entry);
    const QString text = WordTickerText(m_entry);
    if (!text.isEmpty())
        speakLater(WordSpeechText(m_entry));
    handOver(text, DrillState::WordTyped);
}

// A word has been shown once more; after enough showings the next word is chosen.
void DrillCycle::countShowing()
{
    ++m_state.repeatCount;
    const double repeats = SettingNumber(m_settings.value(DrillSettings::Repeats));
    if (m_state.repeatCount < repeats)
        return;
    // With 3 repeats, counts 1 and 2 return above and the third showing gets here.
    m_state.repeatCount = 0;
    if (m_settings.isTrue(DrillSettings::RandomOrder)) {
        const int first = m_words.firstWordNo();
        // For words 5 to 9 a draw of 0.5 gives 0.5 * 4 + 5 = 7.
        const double drawn = m_random() * (double(m_words.lastWordNo()) - first) + first;
        m_state.wordNo = WholeNumber(drawn);
    } else {
        // May pass the last word; tick() wraps it to the first before showing a word.
        ++m_state.wordNo;
    }
}

void DrillCycle::showPhase()
{
    switch (m_state.phase) {
    case Phase::PartOfSpeech:
        handOver(PartOfSpeechText(m_entry), DrillState::PartOfSpeechTyped);
        return;
    case Phase::Meaning:
        handOver(MeaningText(m_entry), DrillState::MeaningTyped);
        return;
    case Phase::Examples:
        break;
    case Phase::None:
    case Phase::Word:
        return;
    }
    // With 3 examples, exampleNo 4 ends the round, and the next tick shows the word that wordNo
    // names by then.
    if (m_state.exampleNo > m_examples.count()) {
        m_state.phase = Phase::Word;
        return;
    }
    if (!m_settings.isTrue(DrillSettings::ShowExamples)) {
        // Examples off: the bar stays still one tick for each of them.
        ++m_state.exampleNo;
        return;
    }
    const QString example = m_examples.examples.value(m_state.exampleNo - 1);
    if (!example.isEmpty())
        speakLater(ExampleSpeechText(example));
    handOver(example, DrillState::ExampleTyped);
}

void DrillCycle::handOver(const QString &text, int step)
{
    m_state.tickerText = text;
    m_state.typingBusy = true;
    m_timers.typewriter.start();
    m_state.step = step;
}

void DrillCycle::speakLater(const QString &text)
{
    m_state.speechText = text;
    m_timers.speech.start();
}
