// The dictionary program with edict merged, searching "a" without paging (226,442 rows) as a
// user does, in one cold process:
// - search_a: from the search asked for to the end of the walk (the page's body handed to
//   the main pane), to the first screen laid out, and to the whole page in;
// - while_drawing: the same search, and once its first screen shows, a click on 主页 in the
//   tool-bar pane (until the program has put the home page up, and until the pane shows it),
//   and Esc (until the program has it);
// - resident memory of the program's own process with the page shown, against its baseline
//   in the same run: the program started and showing its home page.
// Run it alone (every run is one cold start), after the target dictdata has been built.

#include "DictionaryProgram.h"
#include "HtmlPane.h"
#include "MainWindow.h"
#include "SettingsStore.h"

#include "BenchEvents.h"
#include "BenchMain.h"
#include "BenchProgram.h"
#include "BenchUnpagedProgram.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTest>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

std::unique_ptr<DictionaryProgram> g_program;
double g_startRssMb = 0;

using BenchEvents::runUntil;

double residentMb()
{
    return double(BenchProgram::residentKilobytes()) / 1024.0;
}

HtmlPane *mainPane()
{
    return g_program->window()->mainPane();
}

bool resultPageHandedOver()
{
    return mainPane()->bodyHtml().contains(QStringLiteral("检索结果"));
}

// The first screen is laid out when the page's end mark lies below it.
bool firstScreenLaidOut()
{
    return resultPageHandedOver() && mainPane()->elementOffsets(QStringLiteral("PageH")).value_or(QRect()).top() > 1000;
}

bool homePageUp()
{
    return mainPane()->bodyHtml().contains(QStringLiteral("欢迎使用"));
}

bool showHome()
{
    QString home = QStringLiteral("|HOME");
    g_program->window()->toolbarLinkClicked(home);
    return runUntil([] { return homePageUp() && mainPane()->isSynced(); });
}

void searchA()
{
    g_program->window()->toolbarPane()->setFieldValue(QStringLiteral("T1"), QStringLiteral("a"));
    g_program->searchTypedText();
}

void SearchA(benchmark::State &state)
{
    for (auto _ : state) {
        if (!showHome()) {
            state.SkipWithError("the home page does not come back");
            return;
        }
        QElapsedTimer timer;
        timer.start();
        searchA();
        runUntil(resultPageHandedOver);
        const double walked = double(timer.nsecsElapsed()) / 1e6;
        runUntil(firstScreenLaidOut);
        const double firstScreen = double(timer.nsecsElapsed()) / 1e6;
        const bool whole = runUntil([] { return mainPane()->isSynced(); });
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        if (!whole) {
            state.SkipWithError("the page does not come in whole");
            return;
        }
        state.counters["walk_ms"] = walked;
        state.counters["end_of_walk_to_first_screen_ms"] = firstScreen - walked;
        state.counters["end_of_walk_to_whole_page_ms"] = double(timer.nsecsElapsed()) / 1e6 - walked;
        state.counters["rows"] = double(mainPane()->bodyHtml().count(QStringLiteral("|RIHAN-")));
        state.counters["rss_MB_page_shown"] = residentMb();
        state.counters["rss_MB_baseline_home_page"] = g_startRssMb;
    }
}

void WhileDrawing(benchmark::State &state)
{
    HtmlPane *toolbar = g_program->window()->toolbarPane();
    toolbar->watchElement(QStringLiteral("home"));
    runUntil([&] { return toolbar->elementOffsets(QStringLiteral("home")).has_value(); }, 10000);
    const QPoint homeButton = toolbar->elementOffsets(QStringLiteral("home")).value_or(QRect()).center();
    double escape = 0;
    for (auto _ : state) {
        if (!showHome()) {
            state.SkipWithError("the home page does not come back");
            return;
        }
        searchA();
        runUntil(firstScreenLaidOut);
        if (mainPane()->isSynced()) {
            state.SkipWithError("the page was whole before the click");
            return;
        }
        // Esc, as a key the window gets.
        bool escaped = false;
        const auto connection = QObject::connect(g_program->window(), &MainWindow::escapePressed, [&] { escaped = true; });
        QElapsedTimer esc;
        esc.start();
        // Each press with a time of its own, as the window system gives: the window tells a
        // new press from the same one travelling up to the parents by its address and time.
        auto *press = new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        press->setTimestamp(quint64(QDateTime::currentMSecsSinceEpoch()));
        QCoreApplication::postEvent(g_program->window(), press);
        runUntil([&] { return escaped; });
        escape = std::max(escape, double(esc.nsecsElapsed()) / 1e6);
        QObject::disconnect(connection);

        // 主页, clicked as a user does.
        QElapsedTimer timer;
        timer.start();
        QWidget *input = toolbar->focusProxy() ? toolbar->focusProxy() : toolbar;
        QTest::mouseClick(input, Qt::LeftButton, Qt::NoModifier, homeButton);
        const bool acted = runUntil(homePageUp, 10000);
        state.counters["click_to_home_page_up_ms"] = double(timer.nsecsElapsed()) / 1e6;
        const bool shown = runUntil([] { return homePageUp() && mainPane()->isSynced(); }, 10000);
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        if (!acted || !shown) {
            state.SkipWithError("the click on 主页 did not bring the home page");
            return;
        }
    }
    state.counters["esc_ms"] = escape;
}

} // namespace

int main(int argc, char **argv)
{
    return BenchProgram::withUnpagedProgram(argc, argv, [&](std::unique_ptr<DictionaryProgram> program) {
        g_program = std::move(program);
        g_startRssMb = residentMb();
        benchmark::RegisterBenchmark("search_a/unpaged", SearchA)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(2);
        benchmark::RegisterBenchmark("while_drawing/a/click_home", WhileDrawing)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
        BenchMain::runBenchmarks(argc, argv);
        g_program.reset();
        return 0;
    });
}
