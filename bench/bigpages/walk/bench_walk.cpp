// The walk and page text of a search that lists most of the dictionary: "a" on edict without
// paging (226,442 rows), from the call to the finished page HTML, in the standard mode (three
// fields) and the full-text mode (six fields); each against its baseline in the same run, an
// SQLite query that lists the same rows with the same fields (jiaming, hanzi, hanri of the rows
// whose fields are LIKE '%a%').

#include "dictfile/DictionaryFile.h"
#include "pages/PageFrame.h"
#include "search/DictionarySearch.h"
#include "search/QuickMatchIndex.h"
#include "search/SearchTextMirror.h"
#include "text/StoreForm.h"

#include "BenchData.h"
#include "FakePanes.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

DictionaryFile g_dict;
FakePanes g_panes;
PageFrame *g_frame = nullptr;
QuickMatchIndex g_exactIndex; // the program makes it at start-up

void search(benchmark::State &state, const QString &jsms)
{
    DictionarySearch searcher(g_panes, *g_frame, g_dict.records(), [&](const QString &key) {
        return key == QLatin1String("JSMS") ? jsms : QStringLiteral("FALSE");
    });
    searcher.setListTemplate(QStringLiteral("<div id=\"list\">[@L]</div>"));
    searcher.setEventPump([](int) {});
    searcher.setExactMatchIndex(g_exactIndex);
    int rows = 0;
    for (auto _ : state) {
        QString q = QStringLiteral("a");
        searcher.SearchDictionary(q);
        rows = int(g_panes.main.count(QLatin1String("|RIHAN-")));
    }
    state.counters["rows"] = rows;
    state.counters["chars"] = g_panes.main.size();
}

void sqliteLike(benchmark::State &state, bool six)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(QFile::encodeName(g_dict.path()).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    const char *sql = six ? "SELECT jiaming, hanzi, hanri FROM zhubiao WHERE hanzi LIKE ?1 OR jiaming LIKE ?1 OR "
                            "jieshi LIKE ?1 OR liju LIKE ?1 OR lijujieshi LIKE ?1 OR ziliao LIKE ?1"
                          : "SELECT jiaming, hanzi, hanri FROM zhubiao WHERE hanzi LIKE ?1 OR jiaming LIKE ?1 OR "
                            "jieshi LIKE ?1";
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    int rows = 0;
    for (auto _ : state) {
        sqlite3_reset(stmt);
        sqlite3_bind_text(stmt, 1, "%a%", -1, SQLITE_STATIC);
        rows = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_text(stmt, 0));
            benchmark::DoNotOptimize(sqlite3_column_text(stmt, 1));
            benchmark::DoNotOptimize(sqlite3_column_int(stmt, 2));
            ++rows;
        }
    }
    state.counters["rows"] = rows;
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (!BenchData::open(g_dict, QStringLiteral("edict.YOMIRA")))
        return 1;
    PageFrame frame(g_panes, QStringLiteral(YOMIRA_INSTALL_DIR "/sys/"));
    g_frame = &frame;
    SearchTextMirror::of(g_dict.records());
    g_exactIndex.build(g_dict.records());
    benchmark::RegisterBenchmark("search_a/standard", [](benchmark::State &s) { search(s, QStringLiteral("0")); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("baseline/sqlite_like_a/three_fields", [](benchmark::State &s) { sqliteLike(s, false); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("search_a/full_text", [](benchmark::State &s) { search(s, QStringLiteral("2")); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("baseline/sqlite_like_a/six_fields", [](benchmark::State &s) { sqliteLike(s, true); })
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
