/*
 * Times the dictionary program inside this process: first one cold start up to the end of
 * DictionaryProgram::start, then searches typed into the running window. The two benchmarks share
 * the application and the program through globals, so the cold start must run first and leave them
 * alive for the searches. main sets up the environment before either runs and takes the shared
 * objects down afterwards.
 */
#include "BenchEvents.h"
#include "BenchProgram.h"
#include "DictionaryProgram.h"
#include "HtmlPane.h"
#include "MainWindow.h"
#include "SettingsStore.h"
#include "install/InstallSettings.h"
#include "SpeechEngine.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

using BenchProgram::residentKilobytes;
using BenchProgram::SilentSpeech;

std::unique_ptr<QApplication> g_app;
std::unique_ptr<DictionaryProgram> g_program;
QTemporaryDir *g_root = nullptr;

// QApplication keeps a reference to argc and the argv pointer for its whole life, so these are
// globals. The benchmark's own options do not reach it.
int g_argc = 1;
char g_name[] = "bench_startup";
char *g_argv[] = {g_name, nullptr};

void BM_ColdStartToReady(benchmark::State &state)
{
    // Preparing the installation is done before the timer starts. If it fails, g_program stays
    // null and the search benchmark skips itself too.
    g_root = new QTemporaryDir;
    if (!BenchProgram::prepareWithEdict(g_root->path())) {
        state.SkipWithError("no edict dictionary: build the target dictdata first");
        return;
    }
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        // Qt WebEngine needs this attribute, and it has to be set before the application object is
        // made.
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        g_app = std::make_unique<QApplication>(g_argc, g_argv);
        g_program = std::make_unique<DictionaryProgram>(g_root->path() + QLatin1Char('/'),
                                                        std::make_unique<SilentSpeech>());
        if (!g_program->start()) {
            state.SkipWithError(qPrintable(g_program->error()));
            return;
        }
        // Manual time is given in seconds: 850,000,000 ns becomes 0.85, shown as 850 ms.
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        state.counters["records"] = g_program->databases().dictRs().RecordCount();
        state.counters["rss_MB"] = residentKilobytes() / 1024.0;
    }
}

// From Enter to the result page laid out in the main pane. "water" with paging gives a page
// of 100 rows; without paging, 2,049 rows.
void BM_EnterToLaidOut(benchmark::State &state)
{
    if (!g_program) {
        state.SkipWithError("the program did not start");
        return;
    }
    // The argument is not a row limit: 100 turns paging on and any other value, here 2000, turns
    // it off.
    const bool paged = state.range(0) == 100;
    g_program->settings().setValue(QStringLiteral("FYJS"), paged ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
    g_program->settings().setValue(QStringLiteral("JSMS"), QStringLiteral("0"));
    HtmlPane *main = g_program->window()->mainPane();
    g_program->window()->toolbarPane()->setFieldValue(QStringLiteral("T1"), QStringLiteral("water"));
    QCoreApplication::processEvents();
    for (auto _ : state) {
        // Clears the last result first; otherwise its heading would still be there and end the
        // timed wait at once. The pane gets up to 5 seconds to catch up, outside the measured
        // time.
        g_program->window()->setMainBody(QStringLiteral("<p>x</p>"));
        QElapsedTimer settle;
        settle.start();
        while (!main->isSynced() && settle.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        QElapsedTimer timer;
        timer.start();
        g_program->searchTypedText();
        // The search finishes, then the pane catches up with the new body.
        while (!(main->bodyHtml().contains(QStringLiteral("检索结果")) && main->isSynced())
               && timer.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 1);
        // A round that reaches the 20-second limit is still recorded, with about that time.
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
    }
    state.counters["rows"] = main->bodyHtml().count(QStringLiteral("RIHAN-"));
}
// One cold start per process: the web engine can be started only once.
BENCHMARK(BM_ColdStartToReady)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
// Benchmarks run in the order they are registered, so this line must stay below the cold start.
BENCHMARK(BM_EnterToLaidOut)->Arg(100)->Arg(2000)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Both this and the settings folder below are read from the environment, so they are set
    // before any QApplication exists.
    BenchEvents::useOffscreenDisplay();
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The program owns windows, so it must go before the application, and the folder it ran from
    // goes last.
    g_program.reset();
    g_app.reset();
    delete g_root;
    return 0;
}
