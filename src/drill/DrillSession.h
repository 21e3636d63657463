#pragma once

#include "DrillCycle.h"
#include "DrillState.h"
#include "NotebookMarks.h"
#include "RepeatTimer.h"
#include "TickerWriter.h"
#include "Typewriter.h"
#include "WordList.h"

#include <QObject>
#include <QString>
#include <QStringList>

class DrillPanes;
class SettingsStore;
class SpeechEngine;

// The drill bar's logic, without its window: the state, the word list, the three timers of
// the cycle, the typewriter and the speech, and what the control strip's links do.
//
// The timers run one at a time on the event loop; nothing here runs a nested event loop or
// lets pending events run, so no tick or link ever runs inside another.
class DrillSession : public QObject
{
    Q_OBJECT
public:
    DrillSession(const QString &installRoot, DrillPanes &panes, SpeechEngine &speech, SettingsStore &settings,
                 const RepeatTimerFactory &timers = {}, DrillCycle::RandomSource random = {});

    // Both pages have loaded: the ticker's body as loaded becomes the ticker template and
    // the links work from now on; play, previous and next pressed before count now. False
    // (and the ticker stays as it is) when the body has no place for the typed text ("[STR]").
    bool pagesLoaded(const QString &tickerBody);
    bool pagesReady() const { return m_pagesReady; }

    // Builds the word list of the chosen source: the ticker says so, and the build itself
    // runs from the event loop once that is on the screen. wordListBuilt() follows. Play,
    // previous and next in the meantime wait for the list.
    void BuildWordList();
    // The build itself, at once.
    void buildWordListNow();

    // A link of the control strip, as its href is written. Before the pages are ready only
    // play, previous and next are kept (for then); the rest does nothing.
    void followStripLink(const QString &href);

    // Shows `text` in the ticker in place of anything typed there: at once when it fits on
    // the line, else as a notice typed once, after which the ticker shows again what it
    // showed (or what the running drill shows next).
    void showTickerText(const QString &text);
    // The settings have changed without a new list: they are brought into range for the
    // list as it is, and the drill walks the range they now choose.
    void clampToWordList();

    DrillState &state() { return m_state; }
    const WordList &words() const { return m_words; }
    const TickerWriter &ticker() const { return m_ticker; }
    RepeatTimer &cycleTimer() const { return *m_cycleTimer; }
    RepeatTimer &typewriterTimer() const { return *m_typewriterTimer; }
    RepeatTimer &speechTimer() const { return *m_speechTimer; }

Q_SIGNALS:
    void wordListBuilt();
    void aboutRequested();
    void exitRequested();
    // The settings link: the drill has stopped and forgotten its word.
    void settingsRequested();

private:
    void playOrPause();
    void step(int by);
    void mark();
    void answer(bool yes);
    void stopForSettings();
    void endQuestion();
    void typeNotice(const QString &text);
    void endNotice();
    void startCycle();
    void showPlayPause();
    void speak();

    QString m_installRoot;
    DrillPanes &m_panes;
    SpeechEngine &m_speech;
    SettingsStore &m_settings;
    RepeatTimer *m_cycleTimer;
    RepeatTimer *m_typewriterTimer;
    RepeatTimer *m_speechTimer;
    DrillState m_state;
    WordList m_words;
    TickerWriter m_ticker;
    Typewriter m_typewriter;
    DrillCycle m_cycle;
    NotebookMarks m_marks;
    bool m_pagesReady = false;
    QStringList m_earlyPresses; // play, previous and next before the pages were ready
    bool m_buildPending = false;
    bool m_listBuilt = false; // the list was built (or failed) since it was last asked for
};
