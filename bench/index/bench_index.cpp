// Figures for the list walks over whole dictionaries: edict (Japanese entries) for the kana
// and kanji lists and the appendix, kanjidic (one Chinese entry per character and reading)
// for the pinyin and Chinese character lists. Each list walks its record set once, from
// the first record to the last; `rows` is the number of rows listed.

#include "lists/AppendixList.h"
#include "dictfile/DictionaryFile.h"
#include "search/DictionarySearch.h"
#include "lists/IndexPages.h"
#include "install/InstallSettings.h"
#include "pages/PageFrame.h"
#include "pages/PaneHost.h"

#include "BenchData.h"
#include "FakePanes.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const QString InstallRoot = QStringLiteral(YOMIRA_INSTALL_DIR "/");

// State shared by the benchmarks: main opens both dictionaries and sets the frame before the first
// one runs, and the lists leave their pages in these panes.
FakePanes g_panes;
// Points at a local of main, so it may be used only after main has set it and while main still
// runs.
PageFrame *g_frame = nullptr;
DictionaryFile g_edict;
DictionaryFile g_kanjidic;

// The pages object and its template are set up once, outside the loop, so that the time is that of
// ShowIndexPage alone.
void entryList(benchmark::State &state, DictionaryFile &dictionary, int kind, const QString &argument)
{
    IndexPages pages(g_panes, *g_frame, dictionary.records(), InstallRoot + QStringLiteral("sys/"));
    pages.setListTemplate(QStringLiteral("<div id=\"list\">[@L]</div>"));
    // An empty pump, so that no event handling is counted in the time.
    pages.setEventPump([] {});
    for (auto _ : state) {
        pages.ShowIndexPage(kind, argument);
        benchmark::DoNotOptimize(g_panes.index);
    }
    // Counted after the loop, outside the timing, in the page the last round left in the pane.
    state.counters["rows"] = double(g_panes.index.count(QLatin1String("|RIHAN-")));
}

void appendixList(benchmark::State &state, const QString &category)
{
    DictionarySearch search(g_panes, *g_frame, g_edict.records(), [](const QString &) { return QString(); });
    AppendixList appendix(g_panes, *g_frame, g_edict.records(), search);
    appendix.setListTemplate(QStringLiteral("<div id=\"list\">[@L]</div>"));
    appendix.setEventPump([] {});
    for (auto _ : state) {
        // A fresh modifiable copy for each round, so that every round passes the same category
        // whatever the call does to its argument.
        QString c = category;
        appendix.ShowAppendixList(c);
        benchmark::DoNotOptimize(g_panes.main);
    }
    state.counters["rows"] = double(g_panes.main.count(QLatin1String("|RIHAN-")));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The second dictionary is not tried when the first fails to open; either failure ends the
    // program before anything is timed.
    if (!BenchData::open(g_edict, QStringLiteral("edict.YOMIRA"))
        || !BenchData::open(g_kanjidic, QStringLiteral("kanjidic.YOMIRA")))
        return 1;
    std::fprintf(stderr, "records: edict %d, kanjidic %d\n", g_edict.records().RecordCount(),
                 g_kanjidic.records().RecordCount());
    PageFrame frame(g_panes, InstallRoot + QStringLiteral("sys/"));
    // Has to be set before RunSpecifiedBenchmarks, since both list functions dereference it.
    g_frame = &frame;

    // Registering only stores the function under its name; the lambdas run later, from
    // RunSpecifiedBenchmarks, and reach the dictionaries as globals, so they capture nothing.
    benchmark::RegisterBenchmark("kana_list/ka", [](benchmark::State &s) {
        entryList(s, g_edict, IndexPages::IndexKanaWords, QStringLiteral("[かカ]"));
    });
    benchmark::RegisterBenchmark("kanji_list/hi", [](benchmark::State &s) {
        entryList(s, g_edict, IndexPages::IndexJpKanjiWords, QStringLiteral("日"));
    });
    benchmark::RegisterBenchmark("pinyin_list/zh", [](benchmark::State &s) {
        entryList(s, g_kanjidic, IndexPages::IndexPinyinWords, QStringLiteral("zh"));
    });
    benchmark::RegisterBenchmark("character_list/hai", [](benchmark::State &s) {
        entryList(s, g_kanjidic, IndexPages::IndexCnHanziWords, QStringLiteral("海"));
    });
    benchmark::RegisterBenchmark("appendix/no_entry_holds_it",
                                 [](benchmark::State &s) { appendixList(s, QStringLiteral("日语")); });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
