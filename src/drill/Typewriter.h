#pragma once

#include <QString>

class DrillPanes;
class RepeatTimer;
class SettingsStore;
class TickerWriter;
struct DrillState;

// Types the state's ticker text into the ticker one character a tick, showing only the last
// few characters typed, like a moving line: 11 in the normal window, 7 in the question
// window. Words and examples are shown in the Japanese font. A question is typed over and
// over until an answer empties the text; anything else is typed once, and the tick after its
// last character clears `typingBusy` so the drill cycle goes on. A notice covers the ticker
// only while it is typed: then the ticker shows again what it showed before, unless the drill
// runs and shows what comes next.
class Typewriter
{
public:
    // Characters the line shows in the normal window and in the question window.
    static constexpr int LineCharacters = 11;
    static constexpr int QuestionCharacters = 7;

    // Whether `text` shows whole on the line of the normal window.
    static bool fitsOnLine(const QString &text);

    Typewriter(DrillState &state, TickerWriter &ticker, DrillPanes &panes, RepeatTimer &timer,
               const SettingsStore &settings);

    // One tick of the typewriter's timer. The timer's next interval follows the typing
    // speed: 300 ms at speed 1 down to 120 ms at speed 10.
    void tick();

    static int intervalForSpeed(int speed) { return (11 - speed) * 20 + 100; }

private:
    DrillState &m_state;
    TickerWriter &m_ticker;
    DrillPanes &m_panes;
    RepeatTimer &m_timer;
    const SettingsStore &m_settings;
};
