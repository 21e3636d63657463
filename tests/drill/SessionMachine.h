#pragma once

// The bar's logic over a temporary installation: string panes, a speech engine that records,
// timers on a manual clock and random numbers the test gives. It notes every text handed to
// the typewriter and what each tick of the cycle did.

#include "DrillFixture.h"
#include "DrillSession.h"
#include "DrillSettings.h"
#include "FakeDrillPanes.h"
#include "FakeSpeech.h"
#include "ManualClock.h"
#include "SettingsStore.h"

#include <QQueue>
#include <QStringList>
#include <memory>

struct SessionMachine
{
    struct HandOver {
        int step;
        QString text;
        bool operator==(const HandOver &o) const { return step == o.step && text == o.text; }
    };

    static QString stripPage()
    {
        return "<div><a href=\"|RKQ-A\"><img src=\"images/prev.png\"></a><a href=\"|RKQ-B\">"
               "<img src=\"images/play.png\" alt=\"播放\"></a><a href=\"|RKQ-C\">下</a>"
               "<a href=\"|RKQ-SHENG\">生</a><a href=\"|RKQ-SETUP\" title=\"生词本与设置\">设</a>"
               "<a href=\"|RKQ-X\"><img src=\"images/play.png\" alt=\"播放\"></a></div>";
    }

    DrillFixture::Installation installation;
    ManualClock clock;
    FakeDrillPanes panes;
    FakeSpeech speech;
    std::unique_ptr<SettingsStore> settings;
    QQueue<double> randoms;
    std::unique_ptr<DrillSession> session;
    QList<HandOver> handOvers;
    // One letter a tick of the cycle: H a hand-over, W waiting for the typewriter, I idle.
    QString ticks;
    bool busySeen = false;

    // Settings not given take values that keep the tests short: list order, fast typing.
    bool make(const QList<EntryRecord> &entries, QList<std::pair<QString, QString>> values = {},
              const QStringList &notebookKeys = {})
    {
        using namespace DrillSettings;
        values.prepend({Source, AllWords});
        values.prepend({FirstWord, "1"});
        values.prepend({LastWord, "1000000000"});
        values.prepend({RandomOrder, "FALSE"});
        values.prepend({TypingSpeed, "10"});
        values.prepend({Version, VersionMarker});
        DrillFixture::resetSettings(values);
        settings = std::make_unique<SettingsStore>(QLatin1String(SettingsStore::DrillApplication));
        if (!installation.make(entries, notebookKeys))
            return false;
        panes.strip = stripPage();
        session = std::make_unique<DrillSession>(installation.root(), panes, speech, *settings, clock.factory(),
                                                 [this] { return randoms.dequeue(); });
        QObject::connect(&session->cycleTimer(), &RepeatTimer::timeout, [this] { afterCycleTick(); });
        QObject::connect(&session->typewriterTimer(), &RepeatTimer::timeout,
                         [this] { busySeen = session->state().typingBusy; });
        if (!session->pagesLoaded("<p>[P][STR]</p>"))
            return false;
        session->buildWordListNow();
        return true;
    }

    void afterCycleTick()
    {
        const DrillState &state = session->state();
        if (state.typingBusy && !busySeen) {
            handOvers.append({state.step, state.tickerText});
            ticks += 'H';
        } else {
            ticks += state.typingBusy ? 'W' : 'I';
        }
        busySeen = state.typingBusy;
    }

    void follow(const QString &href)
    {
        session->followStripLink(href);
        busySeen = session->state().typingBusy;
    }

    // Lets the clock run until `done` holds (at most ten minutes of it).
    template<typename Condition>
    bool runUntil(Condition done)
    {
        const qint64 limit = clock.now() + 600000;
        while (!done() && clock.now() < limit)
            clock.advance(20);
        return done();
    }
    bool runUntilHandOvers(int count)
    {
        return runUntil([&] { return handOvers.size() >= count; });
    }
    bool runUntilWords(int count)
    {
        return runUntil([&] { return words().size() >= count; });
    }

    // The words (step 1 hand-overs) among the hand-overs.
    QStringList words() const
    {
        QStringList out;
        for (const HandOver &h : handOvers)
            if (h.step == DrillState::WordTyped)
                out.append(h.text);
        return out;
    }
};
