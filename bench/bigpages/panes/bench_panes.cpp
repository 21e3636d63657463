// Big pages in the main pane, as the program shows them. The pages come from the engine on
// edict: the search "water" (2,049 rows), the kana list か (14,507 rows) and the search "a"
// (226,442 rows), each in the list page's slot, set as the body of a pane that shows the main
// page (NVQXYOMIRA.htm) at the main pane's size. Each figure for the page handed over in parts,
// as the program does, and as its baseline in the same run for the page handed over whole:
// - first_screen: from setting the body (the end of the walk) to the first screen laid out
//   and measured by the page; the browser paints it with its next frame;
// - whole_page: from setting the body to the whole page in and scrolled to its end, the end
//   laid out;
// - while_drawing: a 226,442-row page being drawn: another page set 100 ms in (what 主页
//   does) until the pane shows it; the longest wait of the program's event loop meanwhile
//   (what Esc waits for); and the longest answer of the page to a question meanwhile (what a
//   click on a link waits for in the browser).

#include "dictfile/DictionaryFile.h"
#include "HtmlPane.h"
#include "lists/IndexPages.h"
#include "pages/PageFrame.h"
#include "search/DictionarySearch.h"
#include "search/QuickMatchIndex.h"
#include "search/SearchTextMirror.h"
#include "text/ListLine.h"

#include "BenchData.h"
#include "BenchEvents.h"
#include "BenchMain.h"
#include "FakePanes.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>

namespace {

const QString InstallRoot = QStringLiteral(YOMIRA_INSTALL_DIR "/");

std::unique_ptr<HtmlPane> g_pane;
std::map<int, QString> g_pages; // by rows listed

using BenchEvents::runUntil;

HtmlPane *openPane(const QString &page)
{
    auto *pane = new HtmlPane;
    pane->resize(700, 520);
    pane->show();
    bool complete = false;
    QObject::connect(pane, &HtmlPane::documentComplete, [&complete] { complete = true; });
    if (!pane->navigate(page) || !runUntil([&] { return complete; }, 30000))
        qFatal("the page %s does not load", qPrintable(page));
    return pane;
}

// The three pages, made by the engine from edict.
bool makePages()
{
    DictionaryFile dictionary;
    if (!BenchData::open(dictionary, QStringLiteral("edict.YOMIRA")))
        return false;
    std::unique_ptr<HtmlPane> listPage(openPane(InstallRoot + QStringLiteral("ui/indexa.htm")));
    const QString listTemplate = listPage->bodyHtml();

    FakePanes panes;
    PageFrame frame(panes, InstallRoot + QStringLiteral("sys/"));
    DictionarySearch search(panes, frame, dictionary.records(), [](const QString &key) {
        return key == QLatin1String("JSMS") ? QStringLiteral("0") : QStringLiteral("FALSE");
    });
    search.setListTemplate(listTemplate);
    const auto rowsOf = [](const QString &page) { return int(page.count(QLatin1String("|RIHAN-"))); };
    for (const char *query : {"water", "a"}) {
        QString q = QString::fromLatin1(query);
        search.SearchDictionary(q);
        g_pages[rowsOf(panes.main)] = panes.main;
    }
    IndexPages index(panes, frame, dictionary.records(), InstallRoot + QStringLiteral("sys/"));
    index.setListTemplate(listTemplate);
    index.ShowIndexPage(IndexPages::IndexKanaWords, QStringLiteral("か"));
    g_pages[rowsOf(panes.index)] = panes.index;
    SearchTextMirror::forget(dictionary.records());
    return g_pages.size() == 3;
}

const QString &page(int rank)
{
    auto it = g_pages.begin();
    std::advance(it, rank);
    return it->second;
}

void setUp(benchmark::State &state, bool inParts)
{
    g_pane->setBodyPartSizes(inParts ? 16 * 1024 : 0, inParts ? 256 * 1024 : 0);
    g_pane->setBodyHtml(QStringLiteral("<p>before</p><div id=\"PageH\"></div>"));
    if (!runUntil([] { return g_pane->isSynced(); }))
        state.SkipWithError("the pane does not settle");
}

void FirstScreen(benchmark::State &state, int rank, bool inParts)
{
    const QString &body = page(rank);
    for (auto _ : state) {
        setUp(state, inParts);
        // The page before is one line long; the new page's first screen puts the end mark
        // thousands of pixels down, once the page has laid it out and reported it.
        const auto laidOut = [] { return g_pane->elementOffsets(QStringLiteral("PageH")).value_or(QRect()).top() > 1000; };
        QElapsedTimer timer;
        timer.start();
        g_pane->setBodyHtml(body);
        const bool shown = runUntil(laidOut);
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        if (!shown || !runUntil([] { return g_pane->isSynced(); })) {
            state.SkipWithError("the page is not shown");
            break;
        }
    }
    state.counters["rows"] = double(g_pages.size() > size_t(rank) ? std::next(g_pages.begin(), rank)->first : 0);
}

void WholePage(benchmark::State &state, int rank, bool inParts)
{
    const QString &body = page(rank);
    for (auto _ : state) {
        setUp(state, inParts);
        QElapsedTimer timer;
        timer.start();
        g_pane->setBodyHtml(body);
        const bool in = runUntil([] { return g_pane->isSynced(); });
        const int end = g_pane->elementOffsets(QStringLiteral("PageH")).value_or(QRect()).top();
        const int target = std::max(0, end - g_pane->height());
        g_pane->setScrollTop(target);
        const bool scrolled = runUntil([&] { return g_pane->isSynced() && g_pane->scrollTop() >= target - 2; });
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        state.counters["page_height_px"] = end;
        if (!in || !scrolled) {
            state.SkipWithError("the page's end is not reached");
            break;
        }
    }
}

// A 0 ms timer fired over and over while the page is drawn: the longest it waited.
class LoopLatency
{
public:
    LoopLatency()
    {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            m_longest = std::max(m_longest, m_since.nsecsElapsed());
            m_since.restart();
        });
        m_since.start();
        m_timer.start();
    }
    double longestMs() const { return double(m_longest) / 1e6; }

private:
    QTimer m_timer;
    QElapsedTimer m_since;
    qint64 m_longest = 0;
};

void WhileDrawing(benchmark::State &state)
{
    const QString &big = page(2);
    const QString home = QStringLiteral("<p>主页</p><div id=\"PageH\"></div>");
    double longestLoop = 0;
    double longestAnswer = 0;
    for (auto _ : state) {
        setUp(state, true);
        g_pane->setBodyHtml(big);
        QElapsedTimer wait;
        wait.start();
        // Drawing: the loop's waits and the page's answers, for 100 ms.
        LoopLatency loop;
        while (wait.elapsed() < 100) {
            QElapsedTimer asked;
            asked.start();
            bool answered = false;
            g_pane->fetchSelectedText([&](const QString &) { answered = true; });
            runUntil([&] { return answered; });
            longestAnswer = std::max(longestAnswer, double(asked.nsecsElapsed()) / 1e6);
        }
        longestLoop = std::max(longestLoop, loop.longestMs());
        QElapsedTimer timer;
        timer.start();
        g_pane->setBodyHtml(home);
        const bool shown = runUntil([] { return g_pane->isSynced(); });
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        if (!shown) {
            state.SkipWithError("the new page is not shown");
            break;
        }
    }
    state.counters["longest_event_loop_wait_ms"] = longestLoop;
    state.counters["longest_page_answer_ms"] = longestAnswer;
}

void registerAll()
{
    // First, before the baselines leave the browser a huge page to clear away.
    benchmark::RegisterBenchmark(("while_drawing/" + std::to_string(std::prev(g_pages.end())->first) + "/new_page").c_str(),
                                 WhileDrawing)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    for (int rank = 0; rank < 3; ++rank) {
        const std::string rows = std::to_string(std::next(g_pages.begin(), rank)->first);
        for (const bool inParts : {true, false}) {
            const std::string how = inParts ? "in_parts" : "baseline_whole";
            benchmark::RegisterBenchmark(("first_screen/" + rows + "/" + how).c_str(),
                                         [rank, inParts](benchmark::State &s) { FirstScreen(s, rank, inParts); })
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->Iterations(inParts || rank < 2 ? 3 : 1);
            benchmark::RegisterBenchmark(("whole_page/" + rows + "/" + how).c_str(),
                                         [rank, inParts](benchmark::State &s) { WholePage(s, rank, inParts); })
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->Iterations(inParts || rank < 2 ? 3 : 1);
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    BenchEvents::useOffscreenDisplay();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    HtmlPane::setInstallationFolder(InstallRoot);
    if (!makePages())
        return 1;
    g_pane.reset(openPane(InstallRoot + QStringLiteral("ui/NVQXYOMIRA.htm")));
    g_pane->watchElement(QStringLiteral("PageH"));
    registerAll();
    BenchMain::runBenchmarks(argc, argv);
    g_pane.reset();
    return 0;
}
