// Figures for the dictionary search on edict (about 180,000 entries after conversion, see
// the report for the exact count), each measured in the same run as its baselines:
// - standard and full-text search from the call to the finished page HTML (no paging, so
//   every match is listed), against `grep -ciF` over a text dump of the same fields and
//   an SQLite `LIKE '%q%'` query over the same table;
// - a wildcard and a multi-word search, to set against the standard search;
// - the entry page of one entry.

#include "dictfile/DictionaryFile.h"
#include "search/DictionarySearch.h"
#include "dictfile/EntryRecord.h"
#include "entry/EntryView.h"
#include "install/InstallSettings.h"
#include "pages/PageFrame.h"
#include "pages/PaneHost.h"
#include "search/SearchTextMirror.h"
#include "text/StoreForm.h"

#include "BenchData.h"
#include "FakePanes.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sqlite3.h>

namespace {

// Both macros are string literals set by the build. They join with the slash at compile time, so
// file and folder names can be appended directly.
const QString DataDir = QStringLiteral(DICTDATA_DIR "/");
const QString InstallRoot = QStringLiteral(YOMIRA_INSTALL_DIR "/");

// Shared by the benchmarks below. main opens g_dict and points g_frame at its own local PageFrame
// before it calls registerAll, so g_frame is valid only while main runs.
DictionaryFile g_dict;
FakePanes g_panes;
PageFrame *g_frame = nullptr;
QString g_jsms;

// These two lists name the same columns as the WHERE clauses in sqliteLike; change them together,
// or grep and SQLite look through different text. For the full text the order matters too, because
// the fields are joined.
const EntryRecord::Field StandardFields[] = {EntryRecord::Hanzi, EntryRecord::Jiaming, EntryRecord::Jieshi};
const EntryRecord::Field FullTextFields[] = {EntryRecord::Hanzi, EntryRecord::Jiaming, EntryRecord::Jieshi,
                                             EntryRecord::Liju, EntryRecord::Lijujieshi, EntryRecord::Ziliao};

// One line per record: the fields as stored, separated by a tab (standard) or by nothing
// (full text, as the search joins them).
template <size_t N>
bool writeDump(const QString &path, const EntryRecord::Field (&fields)[N], const char *separator)
{
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    const Recordset &rs = g_dict.records();
    QByteArray buffer;
    // The whole dump is gathered in memory and written in one call, so the comparison at the end
    // also reports a short write as false.
    for (int i = 0; i < rs.RecordCount(); ++i) {
        const RecordView row = rs.At(i);
        for (size_t f = 0; f < N; ++f) {
            // The separator goes before each field but the first. With hanzi 食べる and jiaming たべる
            // the full-text line begins 食べるたべる, where るた matches across the border; the tab in the
            // standard dump prevents that.
            if (f)
                buffer += separator;
            const QByteArrayView bytes = row.utf8(g_dict.column(fields[f]));
            buffer.append(bytes.data(), bytes.size());
        }
        // grep -c counts lines, so its figure is a count of records as long as no field holds a
        // newline itself.
        buffer += '\n';
    }
    return out.write(buffer) == buffer.size();
}

// Answers the searcher's settings itself: `jsms` picks the mode ("0" for standard and "2" for full
// text in registerAll), and any other key reads FALSE, which leaves paging off.
void search(benchmark::State &state, const QString &query, const QString &jsms)
{
    DictionarySearch searcher(g_panes, *g_frame, g_dict.records(), [&](const QString &key) {
        return key == QLatin1String("JSMS") ? jsms : QStringLiteral("FALSE");
    });
    searcher.setListTemplate(QStringLiteral("<div id=\"list\">[@L]</div>"));
    int rows = 0;
    for (auto _ : state) {
        // A new copy for each round, so nothing SearchDictionary may do to its argument carries
        // over into the next one.
        QString q = query;
        searcher.SearchDictionary(q);
        // The result is read back from the page HTML in the main pane, one marker for each listed
        // row. This count is inside the loop and so part of the measured time.
        rows = int(g_panes.main.count(QLatin1String("|RIHAN-")));
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
}

// Each round starts a new grep, so the figure includes the process start and reading the dump, not
// just the matching.
void grepCount(benchmark::State &state, const QString &query, const QString &dump)
{
    // The same text the search looks for: the query in store form.
    const QString stored = StoreForm(query);
    QByteArray count;
    for (auto _ : state) {
        QProcess grep;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // With a UTF-8 locale, -i compares characters, not bytes, whatever locale the user has
        // set.
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        grep.setProcessEnvironment(env);
        // The "--" ends the options, so a query beginning with a dash is still taken as the text
        // to find.
        grep.start(QStringLiteral("grep"), {QStringLiteral("-ciF"), QStringLiteral("--"), stored, dump});
        grep.waitForFinished(-1);
        count = grep.readAllStandardOutput().trimmed();
    }
    state.counters["rows"] = count.toDouble();
}

// Opening the file and preparing the statement stay outside the loop; a round is one complete run
// of the query. The LIKE has a leading %, so SQLite has to go through the whole table, as the
// search does.
void sqliteLike(benchmark::State &state, const QString &query, bool fullText)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(QFile::encodeName(g_dict.path()).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    // In SQL, joining NULL to a text gives NULL, so without coalesce a record with one empty
    // column would drop out of the full-text count. The standard query needs none: a NULL column
    // just fails its own LIKE and the other two can still match.
    const char *sql = fullText
        ? "SELECT jiaming, hanzi, hanri FROM zhubiao WHERE coalesce(hanzi,'')||coalesce(jiaming,'')||"
          "coalesce(jieshi,'')||coalesce(liju,'')||coalesce(lijujieshi,'')||coalesce(ziliao,'') LIKE ?1"
        : "SELECT jiaming, hanzi, hanri FROM zhubiao WHERE hanzi LIKE ?1 OR jiaming LIKE ?1 OR jieshi LIKE ?1";
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    const QByteArray pattern = (QStringLiteral("%") + StoreForm(query) + QStringLiteral("%")).toUtf8();
    int rows = 0;
    for (auto _ : state) {
        // A statement that has been stepped must be reset before it can be bound again; on the
        // first round this does nothing.
        sqlite3_reset(stmt);
        // SQLITE_STATIC makes SQLite keep the pointer without copying the bytes, so `pattern` has
        // to outlive the stepping. It does, being declared before the loop.
        sqlite3_bind_text(stmt, 1, pattern.constData(), int(pattern.size()), SQLITE_STATIC);
        rows = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_text(stmt, 0));
            ++rows;
        }
    }
    state.counters["rows"] = rows;
    // The statement goes first, because sqlite3_close refuses to close a connection that still has
    // an open statement.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

// The view and its template are made once, so a round is just ShowEntry filling the main pane. The
// key is the reading and the written form joined by a percent sign, as in みず%水.
void showEntry(benchmark::State &state, const QString &key)
{
    EntryView view(g_panes, *g_frame, g_dict.records(), InstallRoot + QStringLiteral("sys/"));
    view.setEntryTemplate(QStringLiteral("<div id=\"entry\">[@TXT]</div>"));
    for (auto _ : state) {
        view.ShowEntry(key, QString(), EntryView::ByKey);
        benchmark::DoNotOptimize(g_panes.main);
    }
    state.counters["chars"] = g_panes.main.size();
}

// Reading one field of every row, the floor under every walk.
void walkOnly(benchmark::State &state)
{
    const Recordset &rs = g_dict.records();
    // Looked up once before the timing, so the loop pays for the rows and not for finding the
    // column.
    const int column = g_dict.column(EntryRecord::Jiaming);
    for (auto _ : state) {
        qsizetype total = 0;
        for (int i = 0; i < rs.RecordCount(); ++i)
            total += rs.At(i).utf8(column).size();
        benchmark::DoNotOptimize(total);
    }
}

// The copy that every search walks, made once per run (at the first lookup).
void mirrorBuild(benchmark::State &state)
{
    for (auto _ : state) {
        // Without dropping the copy first, only the first round would build it and the rest would
        // time a lookup.
        SearchTextMirror::forget(g_dict.records());
        benchmark::DoNotOptimize(SearchTextMirror::of(g_dict.records()).rowCount());
    }
    state.counters["bytes"] = double(SearchTextMirror::of(g_dict.records()).all().size());
}

// Needs g_dict open, since it writes the dumps from its records. That happens here, before any
// benchmark runs, so it is in no figure. Names run mode/query/tool, so the filter standard/water/
// puts the search beside its two baselines.
void registerAll()
{
    benchmark::RegisterBenchmark("walk/read_one_field", walkOnly);
    benchmark::RegisterBenchmark("mirror/build", mirrorBuild);
    const QString standardDump = DataDir + QStringLiteral("search-standard.txt");
    const QString fullDump = DataDir + QStringLiteral("search-fulltext.txt");
    writeDump(standardDump, StandardFields, "\t");
    writeDump(fullDump, FullTextFields, "");

    struct Case { const char *name; QString query; };
    const Case cases[] = {{"tabe", QStringLiteral("たべ")}, {"tabe_kanji", QStringLiteral("食べ")},
                          {"water", QStringLiteral("water")}};
    for (const Case &c : cases) {
        const std::string n = c.name;
        // The lambdas run after registerAll has returned and `cases` is gone, so they hold their
        // own copies of the query and the dump path.
        const QString q = c.query;
        benchmark::RegisterBenchmark(("standard/" + n + "/search").c_str(),
                                     [q](benchmark::State &s) { search(s, q, QStringLiteral("0")); });
        benchmark::RegisterBenchmark(("standard/" + n + "/grep").c_str(),
                                     [q, standardDump](benchmark::State &s) { grepCount(s, q, standardDump); });
        benchmark::RegisterBenchmark(("standard/" + n + "/sqlite_like").c_str(),
                                     [q](benchmark::State &s) { sqliteLike(s, q, false); });
        benchmark::RegisterBenchmark(("fulltext/" + n + "/search").c_str(),
                                     [q](benchmark::State &s) { search(s, q, QStringLiteral("2")); });
        benchmark::RegisterBenchmark(("fulltext/" + n + "/grep").c_str(),
                                     [q, fullDump](benchmark::State &s) { grepCount(s, q, fullDump); });
        benchmark::RegisterBenchmark(("fulltext/" + n + "/sqlite_like").c_str(),
                                     [q](benchmark::State &s) { sqliteLike(s, q, true); });
    }
    benchmark::RegisterBenchmark("wildcard/ta*ru/search",
                                 [](benchmark::State &s) { search(s, QStringLiteral("た*る"), QStringLiteral("0")); });
    benchmark::RegisterBenchmark("multiword/to_eat/search",
                                 [](benchmark::State &s) { search(s, QStringLiteral("to eat"), QStringLiteral("0")); });
    // Here the other settings read TRUE, which turns paging on. A round's time covers both
    // searches, the one for たべ and the one for "x".
    benchmark::RegisterBenchmark("standard/tabe/search_paged_first_page", [](benchmark::State &s) {
        DictionarySearch searcher(g_panes, *g_frame, g_dict.records(), [](const QString &key) {
            return key == QLatin1String("JSMS") ? QStringLiteral("0") : QStringLiteral("TRUE");
        });
        searcher.setListTemplate(QStringLiteral("[@L]"));
        for (auto _ : s) {
            QString q = QStringLiteral("たべ");
            searcher.SearchDictionary(q);
            QString other = QStringLiteral("x"); // resets the paging for the next round
            searcher.SearchDictionary(other);
        }
    });
    benchmark::RegisterBenchmark("entry/taberu/show",
                                 [](benchmark::State &s) { showEntry(s, QStringLiteral("たべる%食べる")); });
    benchmark::RegisterBenchmark("entry/mizu/show", [](benchmark::State &s) { showEntry(s, QStringLiteral("みず%水")); });
}

} // namespace

// The order matters: the dictionary is opened first, then the frame is made, then registerAll
// reads the records, and the benchmarks run while `frame` still exists. If the dictionary cannot
// be opened, BenchData::open has already printed why.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (!BenchData::open(g_dict, QStringLiteral("edict.YOMIRA")))
        return 1;
    PageFrame frame(g_panes, InstallRoot + QStringLiteral("sys/"));
    g_frame = &frame;
    registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
