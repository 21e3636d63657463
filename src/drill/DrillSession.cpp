#include "DrillSession.h"

#include "ControlStrip.h"
#include "DrillPanes.h"
#include "DrillTexts.h"
#include "QtRepeatTimer.h"
#include "SettingsStore.h"
#include "SpeechEngine.h"

#include <QRandomGenerator>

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
    return true;
}

void DrillSession::BuildWordList()
{
    m_ticker.writeText(QStringLiteral("构建词库，请稍候..."));
    if (m_buildPending)
        return;
    m_buildPending = true;
    m_panes.afterTickerShown([this] {
        m_buildPending = false;
        buildWordListNow();
    });
}

void DrillSession::buildWordListNow()
{
    if (m_words.build(m_installRoot, m_settings)) {
        m_ticker.writeText(QStringLiteral("Memora 2004"));
    } else {
        // Said at once, and again each time play finds the list empty.
        m_state.tickerText = FailedListNotice(m_words.failure());
        m_state.notice = DrillState::Notice::Once;
        m_state.typingBusy = true;
        m_typewriterTimer->start();
    }
    Q_EMIT wordListBuilt();
}

void DrillSession::followStripLink(const QString &href)
{
    if (!m_pagesReady)
        return;
    using ControlStrip::Code;
    switch (ControlStrip::LinkCode(href)) {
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
    case Code::Yes:
    case Code::No:
    case Code::Settings:
    case Code::None:
        break;
    }
}

void DrillSession::playOrPause()
{
    m_state.running = !m_state.running;
    showPlayPause();
    if (m_state.running)
        m_cycleTimer->start();
    else
        m_cycleTimer->stop();
}

// Previous and next: the typing stops at once and the next tick shows the word before or
// after the current one.
void DrillSession::step(int by)
{
    m_state.running = true;
    showPlayPause();
    m_typewriterTimer->stop();
    m_state.typePos = 0;
    m_state.step = DrillState::NothingPending;
    m_state.typingBusy = false;
    m_cycleTimer->start();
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
