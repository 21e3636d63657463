/*
 * Moves the ticker text on by one character a tick and writes the tail of what has been typed.
 * Text, position and notice kind are read from the shared state at each tick, so a text replaced
 * there is taken up by the next one. The tick that finds nothing left to type stops the timer and
 * resets the typing state.
 */
#include "Typewriter.h"

#include "DrillPanes.h"
#include "DrillSettings.h"
#include "DrillState.h"
#include "RepeatTimer.h"
#include "SettingsStore.h"
#include "TickerWriter.h"
#include "text/SettingNumber.h"

#include <utility>

namespace {

// Characters `typed - shown + 1` to `typed` of the text (all typed so far when fewer),
// counted in whole characters.
QString lastTyped(const QList<uint> &characters, int typed, int shown)
{
    // With 15 typed and 11 shown, from is 4 and characters 5 to 15 come out; with 3 typed it is 0.
    const int from = qMax(0, typed - shown);
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(characters.constData()) + from, typed - from);
}

} // namespace

Typewriter::Typewriter(DrillState &state, TickerWriter &ticker, DrillPanes &panes, RepeatTimer &timer,
                       const SettingsStore &settings)
    : m_state(state)
    , m_ticker(ticker)
    , m_panes(panes)
    , m_timer(timer)
    , m_settings(settings)
{
}

bool Typewriter::fitsOnLine(const QString &text)
{
    return text.toUcs4().size() <= LineCharacters;
}

void Typewriter::tick()
{
    const int speed = WholeNumber(SettingNumber(m_settings.value(DrillSettings::TypingSpeed)));
    m_timer.setInterval(intervalForSpeed(speed));

    using Window = DrillPanes::TickerWindow;
    using Notice = DrillState::Notice;
    const QList<uint> characters = m_state.tickerText.toUcs4();
    const int length = int(characters.size());
    const int typed = ++m_state.typePos;
    if (typed > length || length == 0) {
        m_timer.stop();
        m_state.typingBusy = false;
        m_state.notice = Notice::None;
        m_state.typePos = 0;
        // Taken out of the state as it is read, so the covered html is put back at most once.
        const std::optional<QString> before = std::exchange(m_state.beforeNotice, std::nullopt);
        if (before && !m_state.running)
            m_ticker.write(*before);
        return;
    }

    // A notice that follows another before the first has ended keeps the html saved for the first,
    // so the ticker does not return to a half-typed notice.
    if (m_state.notice != Notice::Once)
        m_state.beforeNotice.reset();
    else if (!m_state.beforeNotice)
        m_state.beforeNotice = m_ticker.shown();
    if (m_state.notice == Notice::Question) {
        m_panes.setTickerWindow(Window::Question);
        m_ticker.writeText(lastTyped(characters, typed, QuestionCharacters));
        if (typed >= length)
            m_state.typePos = 0; // typed again from its start
        return;
    }
    const bool japanese = m_state.notice == Notice::None
        && (m_state.step == DrillState::WordTyped || m_state.step == DrillState::ExampleTyped);
    m_panes.setTickerWindow(Window::Normal);
    m_ticker.writeText(lastTyped(characters, typed, LineCharacters), japanese);
}
