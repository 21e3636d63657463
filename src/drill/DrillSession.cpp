#include "DrillSession.h"

#include "ControlStrip.h"
#include "DrillPanes.h"
#include "DrillSettings.h"
#include "DrillTexts.h"
#include "QtRepeatTimer.h"
#include "SettingsStore.h"
#include "SpeechEngine.h"

#include <QRandomGenerator>
#include <utility>

namespace {

RepeatTimer *makeTimer(const RepeatTimerFactory &factory, QObject *parent, int interval)
{
    RepeatTimer *timer = factory ? factory(parent) : new QtRepeatTimer(parent);
    timer->setInterval(interval);
    return timer;
}

DrillCycle::RandomSource orSystemRandom(DrillCycle::RandomSource random)
{
    if (random)
        return random;
    return [] { return QRandomGenerator::global()->generateDouble(); };
}

} // namespace

DrillSession::DrillSession(const QString &installRoot, DrillPanes &panes, SpeechEngine &speech,
                           SettingsStore &settings, const RepeatTimerFactory &timers,
                           DrillCycle::RandomSource random)
    : m_installRoot(installRoot)
    , m_panes(panes)
    , m_speech(speech)
    , m_settings(settings)
    , m_cycleTimer(makeTimer(timers, this, 100))
    , m_typewriterTimer(makeTimer(timers, this, 200))
    , m_speechTimer(makeTimer(timers, this, 500))
    , m_ticker(panes)
    , m_typewriter(m_state, m_ticker, panes, *m_typewriterTimer, settings)
    , m_cycle(m_state, m_words, settings, {*m_cycleTimer, *m_typewriterTimer, *m_speechTimer},
              orSystemRandom(std::move(random)), [this] { showPlayPause(); })
    , m_marks(m_state, m_words.notebook(), settings, *m_typewriterTimer)
{
    m_state.exampleNo = 1;
    connect(m_cycleTimer, &RepeatTimer::timeout, this, [this] { m_cycle.tick(); });
    connect(m_typewriterTimer, &RepeatTimer::timeout, this, [this] { m_typewriter.tick(); });
    connect(m_speechTimer, &RepeatTimer::timeout, this, &DrillSession::speak);
}

bool DrillSession::pagesLoaded(const QString &tickerBody)
{
    m_ticker.setTemplate(tickerBody);
    if (!m_ticker.isUsable())
        return false;
    m_pagesReady = true;
    m_ticker.write(QString());
    // Play, previous and next pressed while the pages were still loading count now: the
    // strip shows them, and the drill starts once the word list is there.
    const QStringList early = std::exchange(m_earlyPresses, {});
    for (const QString &href : early)
        followStripLink(href);
    return true;
}

void DrillSession::BuildWordList()
{
    endNotice();
    m_ticker.writeText(BuildingNotice());
    if (m_buildPending)
        return;
    m_buildPending = true;
    m_listBuilt = false;
    m_panes.afterTickerShown([this] {
        m_buildPending = false;
        buildWordListNow();
    });
}

void DrillSession::buildWordListNow()
{
    endNotice();
    m_listBuilt = true;
    if (m_words.build(m_installRoot, m_settings)) {
        m_ticker.writeText(ReadyText());
        // Play, previous or next while the list was being built: the drill starts now.
        if (m_state.running)
            m_cycleTimer->start();
    } else {
        // Said at once, over the ticker as a build leaves it, and again each time play finds
        // the list empty.
        if (m_state.running) {
            m_state.running = false;
            showPlayPause();
        }
        m_ticker.writeText(ReadyText());
        typeNotice(FailedListNotice(m_words.failure(), m_words.failedOnNotebook()));
    }
    Q_EMIT wordListBuilt();
}

void DrillSession::followStripLink(const QString &href)
{
    using ControlStrip::Code;
    const Code code = ControlStrip::LinkCode(href);
    if (!m_pagesReady) {
        // The strip takes clicks as soon as it shows, which can be a moment before the ticker
        // has loaded: a press that starts the drill is kept for then.
        if (code == Code::PlayPause || code == Code::Previous || code == Code::Next)
            m_earlyPresses.append(href);
        return;
    }
    switch (code) {
    case Code::PlayPause:
        playOrPause();
        break;
    case Code::Previous:
        step(-1);
        break;
    case Code::Next:
        step(+1);
        break;
    case Code::About:
        Q_EMIT aboutRequested();
        break;
    case Code::Exit:
        Q_EMIT exitRequested();
        break;
    case Code::Mark:
        mark();
        break;
    case Code::Yes:
        answer(true);
        break;
    case Code::No:
        answer(false);
        break;
    case Code::Settings:
        stopForSettings();
        break;
    case Code::None:
        break;
    }
}

void DrillSession::showTickerText(const QString &text)
{
    endNotice();
    if (Typewriter::fitsOnLine(text))
        m_ticker.writeText(text);
    else
        typeNotice(text);
}

void DrillSession::typeNotice(const QString &text)
{
    m_state.tickerText = text;
    m_state.notice = DrillState::Notice::Once;
    m_state.typePos = 0;
    m_state.typingBusy = true;
    m_typewriterTimer->start();
}

// A notice gives way at once to what the drill shows next.
void DrillSession::endNotice()
{
    if (m_state.notice != DrillState::Notice::Once)
        return;
    m_typewriterTimer->stop();
    m_state.notice = DrillState::Notice::None;
    m_state.beforeNotice.reset();
    m_state.typingBusy = false;
    m_state.typePos = 0;
}

// The cycle runs once the word list is there; until then the ticker says it is being built
// and the build starts the cycle when it is done.
void DrillSession::startCycle()
{
    if (m_listBuilt)
        m_cycleTimer->start();
    else
        m_ticker.writeText(BuildingNotice());
}

void DrillSession::clampToWordList()
{
    m_words.clampRange(m_settings);
}

// Marking needs a running drill, a word list and a word shown.
void DrillSession::mark()
{
    const EntryRecord *shown = m_cycle.shownWord();
    if (!m_cycleTimer->isActive() || m_words.isEmpty() || !shown)
        return;
    m_marks.mark(*shown);
}

void DrillSession::answer(bool yes)
{
    if (!m_marks.answer(yes))
        return;
    // Unless a notice follows, the question leaves the ticker at once.
    if (m_state.notice == DrillState::Notice::None)
        endQuestion();
}

// The ticker leaves the question window, empty until the next text.
void DrillSession::endQuestion()
{
    m_panes.setTickerWindow(DrillPanes::TickerWindow::Normal);
    m_ticker.write(QString());
}

// The settings window may change the list: the drill stops and starts again from its
// first word afterwards.
void DrillSession::stopForSettings()
{
    if (m_marks.dropQuestion())
        endQuestion();
    endNotice();
    m_state.running = false;
    showPlayPause();
    m_cycleTimer->stop();
    m_typewriterTimer->stop();
    m_cycle.forgetWord();
    m_state.step = DrillState::NothingPending;
    m_state.phase = DrillState::Phase::None;
    m_state.wordNo = 0;
    m_state.exampleNo = 0;
    m_state.typePos = 0;
    m_state.typingBusy = false;
    Q_EMIT settingsRequested();
}

void DrillSession::playOrPause()
{
    m_state.running = !m_state.running;
    showPlayPause();
    if (!m_state.running) {
        m_cycleTimer->stop();
        return;
    }
    // The mark link says what marking does with this source: 生 adds, 熟 removes.
    const QString body = m_panes.stripBody();
    const bool notebookSource = m_settings.value(DrillSettings::Source) == DrillSettings::NotebookWords;
    const QString labelled = ControlStrip::WithMarkLabel(body, notebookSource);
    if (labelled != body)
        m_panes.setStripBody(labelled);
    endNotice();
    startCycle();
}

// Previous and next: the typing stops at once and the next tick shows the word before or
// after the current one.
void DrillSession::step(int by)
{
    if (m_marks.dropQuestion())
        endQuestion();
    endNotice();
    m_state.running = true;
    showPlayPause();
    m_typewriterTimer->stop();
    m_state.typePos = 0;
    m_state.step = DrillState::NothingPending;
    m_state.typingBusy = false;
    startCycle();
    m_state.wordNo += by;
    m_state.phase = DrillState::Phase::None;
}

void DrillSession::showPlayPause()
{
    const QString body = m_panes.stripBody();
    const QString switched = ControlStrip::WithPlayPause(body, m_state.running);
    if (switched != body)
        m_panes.setStripBody(switched);
}

void DrillSession::speak()
{
    m_speech.stop();
    if (!m_state.speechText.isEmpty())
        m_speech.speak(m_state.speechText);
    m_speechTimer->stop();
}
