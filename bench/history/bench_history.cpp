// The dictionary program with edict merged, as a user keeps it open all day: 30 searches of
// single letters without paging (the biggest result pages there are, up to 226,442 rows),
// each shown whole, then back through every one of them to the first (each page made again
// if the history let its text go, and shown whole). Prints the program's resident memory
// at the start, after the searches and after going back, with the history's text and the
// time each step back took. One cold process; run it alone, after the target dictdata.

#include "DictionaryProgram.h"
#include "HtmlPane.h"
#include "MainWindow.h"
#include "pages/PageFrame.h"

#include "BenchEvents.h"
#include "BenchProgram.h"
#include "BenchUnpagedProgram.h"

#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

using BenchEvents::runUntil;

double residentMb()
{
    return double(BenchProgram::residentKilobytes()) / 1024.0;
}

const char *const Queries[] = {"a", "e", "r", "s", "t", "i", "o", "n", "l", "c", "u", "d", "m", "p", "h",
                               "g", "b", "y", "f", "k", "w", "v", "j", "z", "x", "q", "a", "e", "r", "s"};

int measure(std::unique_ptr<DictionaryProgram> program)
{
    MainWindow *window = program->window();
    PageFrame *frame = program->frame();
    std::printf("rss_MB_start %.0f\n", residentMb());

    const int firstStep = frame->historyPos();
    double peak = 0;
    int step = firstStep;
    for (const char *query : Queries) {
        window->toolbarPane()->setFieldValue(QStringLiteral("T1"), QString::fromLatin1(query));
        program->searchTypedText();
        ++step;
        if (!runUntil([&] { return frame->historyPos() == step && window->mainPane()->isSynced(); }, 600000)) {
            std::fprintf(stderr, "the search \"%s\" did not come in whole\n", query);
            return 1;
        }
        peak = std::max(peak, residentMb());
        std::printf("search %-2s rows %6lld  history_text_MB %6.1f  rss_MB %6.0f\n", query,
                    qlonglong(window->mainBody().count(QStringLiteral("|RIHAN-"))),
                    double(frame->historyTextBytes()) / 1048576.0, residentMb());
        std::fflush(stdout);
    }
    std::printf("rss_MB_after_searches %.0f\n", residentMb());

    double slowest = 0;
    while (frame->historyPos() > firstStep) {
        const int target = frame->historyPos() - 1;
        const bool remade = !frame->holdsHistoryText(target);
        QElapsedTimer timer;
        timer.start();
        window->toolbarLinkClicked(QStringLiteral("|HOUTUI"));
        if (!runUntil([&] { return frame->historyPos() == target && window->mainPane()->isSynced(); }, 600000)) {
            std::fprintf(stderr, "going back to step %d did not show the page whole\n", target);
            return 1;
        }
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        slowest = std::max(slowest, ms);
        peak = std::max(peak, residentMb());
        std::printf("back to step %2d  %s  %7.0f ms  history_text_MB %6.1f  rss_MB %6.0f\n", target,
                    remade ? "made again" : "kept      ", ms, double(frame->historyTextBytes()) / 1048576.0,
                    residentMb());
        std::fflush(stdout);
    }
    std::printf("rss_MB_after_going_back %.0f\n", residentMb());
    std::printf("rss_MB_peak %.0f\n", peak);
    std::printf("slowest_step_back_ms %.0f\n", slowest);
    program.reset();
    return 0;
}
} // namespace

int main(int argc, char **argv)
{
    return BenchProgram::withUnpagedProgram(argc, argv, measure);
}
