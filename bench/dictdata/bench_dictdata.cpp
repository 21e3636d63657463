// Figures for the dictionary data layer on the converted edict data:
// - the start-up merge of edict.YOMIRA against a bare ATTACH + INSERT ... SELECT in plain
//   SQLite (same template, same file, same statement shape);
// - opening the merged dictionary with its sorted record set of all rows, its memory
//   against the file's size, and a plain SQLite sorted read for reference;
// - a full lookup walk over the record set with a predicate;
// - the search's tables made at start-up (the mirror of the searched texts and the
//   quick-match table): the time to make them, the bytes each holds, and the resident
//   memory that opening, the mirror and the table each add the first time.

#include "dictfile/DictionaryFile.h"
#include "dictfile/DictionaryMerge.h"
#include "dictfile/EntryRecord.h"
#include "install/InstallSettings.h"
#include "search/QuickMatchIndex.h"
#include "search/SearchTextMirror.h"
#include "LikePattern.h"
#include "TextComparison.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sqlite3.h>
#include <unistd.h>

namespace {

const QString DataDir = QStringLiteral(DICTDATA_DIR "/");
const QString InstallRoot = QStringLiteral(YOMIRA_INSTALL_DIR "/");
QString g_password;
QString g_root; // a scratch installation folder
// Resident bytes added the first time by opening the merged file, then by its mirror, then
// by its quick-match table.
qint64 g_firstOpenGrowth = 0;
qint64 g_mirrorGrowth = 0;
qint64 g_quickGrowth = 0;
MergeFolders g_folders;

QString edictFile()
{
    return DataDir + QStringLiteral("edict.YOMIRA");
}

qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * sysconf(_SC_PAGESIZE) : 0;
}

bool prepareInstallation()
{
    g_root = DataDir + QStringLiteral("run/");
    QDir(g_root).removeRecursively();
    g_folders = MergeFolders::fromInstallRoot(g_root);
    QDir().mkpath(g_folders.dictFolder);
    QDir().mkpath(g_root + QStringLiteral("data"));
    QDir().mkpath(g_folders.sysFolder);
    QDir().mkpath(g_root + QStringLiteral("yomiraedit"));
    return QFile::copy(InstallRoot + QStringLiteral("yomiraedit/data.yms"), g_folders.templatePath)
        && QFile::copy(edictFile(), g_folders.dictFolder + QStringLiteral("edict.YOMIRA"));
}

bool sqliteOk(int rc, sqlite3 *db)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE) {
        std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
        return false;
    }
    return true;
}

// The baseline: copy the template, ATTACH the user file, one INSERT ... SELECT, close.
void bareMerge(benchmark::State &state, bool listColumns)
{
    const QString target = g_root + QStringLiteral("data/bare.ymr");
    const QByteArray source = QFile::encodeName(g_folders.dictFolder + QStringLiteral("edict.YOMIRA"));
    const QByteArray columns = EntryRecord::columnList().toUtf8();
    const QByteArray insert = listColumns
        ? "INSERT INTO zhubiao (" + columns + ") SELECT " + columns + " FROM s.zhubiao"
        : QByteArray("INSERT INTO zhubiao SELECT * FROM s.zhubiao");
    for (auto _ : state) {
        QFile::remove(target);
        QFile::copy(g_folders.templatePath, target);
        sqlite3 *db = nullptr;
        sqlite3_open(QFile::encodeName(target).constData(), &db);
        sqlite3_stmt *attach = nullptr;
        sqlite3_prepare_v2(db, "ATTACH DATABASE ? AS s", -1, &attach, nullptr);
        sqlite3_bind_text(attach, 1, source.constData(), -1, SQLITE_STATIC);
        sqliteOk(sqlite3_step(attach), db);
        sqlite3_finalize(attach);
        if (!sqliteOk(sqlite3_exec(db, insert.constData(), nullptr, nullptr, nullptr), db))
            state.SkipWithError("bare insert failed");
        sqlite3_close(db);
    }
    QFile::remove(target);
}

void BM_BareAttachInsertColumns(benchmark::State &state) { bareMerge(state, true); }
void BM_BareAttachInsertStar(benchmark::State &state) { bareMerge(state, false); }

void BM_MergeUserDictionaries(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(g_folders.targetPath); // a missing target always rebuilds
        state.ResumeTiming();
        const MergeOutcome outcome = MergeUserDictionaries(g_folders, g_password);
        if (outcome.kind != MergeOutcome::Rebuilt)
            state.SkipWithError(qPrintable(outcome.error));
    }
}

void BM_OpenSortedRecordset(benchmark::State &state)
{
    qint64 rows = 0, held = 0;
    for (auto _ : state) {
        DictionaryFile file;
        if (!file.Open(g_folders.targetPath, g_password, DictionaryFile::Order::Lookup)) {
            state.SkipWithError(qPrintable(file.lastError()));
            break;
        }
        rows = file.records().RecordCount();
        held = file.records().memoryUsage();
        state.PauseTiming();
        file.Close();
        state.ResumeTiming();
    }
    const double fileSize = double(QFileInfo(g_folders.targetPath).size());
    state.counters["rows"] = double(rows);
    state.counters["file_MB"] = fileSize / 1e6;
    state.counters["held_MB"] = double(held) / 1e6;
    state.counters["rss_growth_MB"] = double(g_firstOpenGrowth) / 1e6;
    state.counters["held_per_file"] = double(held) / fileSize;
    state.counters["rss_per_file"] = double(g_firstOpenGrowth) / fileSize;
}

// For reference: plain SQLite stepping through every row sorted by the same columns.
void BM_PlainSqliteSortedRead(benchmark::State &state)
{
    const QByteArray sql = "SELECT " + EntryRecord::columnList().toUtf8()
        + " FROM zhubiao ORDER BY jiamingB, hanzi";
    for (auto _ : state) {
        sqlite3 *db = nullptr;
        sqlite3_open_v2(QFile::encodeName(g_folders.targetPath).constData(), &db,
                        SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr);
        qint64 bytes = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW)
            for (int c = 0; c < EntryRecord::FieldCount; ++c)
                bytes += sqlite3_column_bytes(stmt, c);
        benchmark::DoNotOptimize(bytes);
        sqlite3_finalize(stmt);
        sqlite3_close(db);
    }
}

// A lookup walk that finds nothing, so it visits every row.
void BM_FindWalk(benchmark::State &state)
{
    DictionaryFile file;
    if (!file.Open(g_folders.targetPath, g_password, DictionaryFile::Order::Lookup)) {
        state.SkipWithError(qPrintable(file.lastError()));
        return;
    }
    const int jiaming = file.column(EntryRecord::Jiaming);
    const int hanzi = file.column(EntryRecord::Hanzi);
    const int jieshi = file.column(EntryRecord::Jieshi);
    const QString query = QStringLiteral("ないことば");
    const LikePattern pattern(u"*no such gloss*");
    const bool byPattern = state.range(0) == 1;
    for (auto _ : state) {
        if (byPattern)
            file.records().FindFirst([&](const RecordView &r) { return pattern.matches(r.utf8(jieshi)); });
        else
            file.records().FindFirst([&](const RecordView &r) {
                return TextComparison::equal(r.utf8(jiaming), query)
                    || TextComparison::equal(r.utf8(hanzi), query);
            });
        benchmark::DoNotOptimize(file.records().NoMatch());
    }
    state.counters["rows"] = file.records().RecordCount();
}

// Making the mirror and the quick-match table, as the program does after opening.
void BM_BuildSearchTables(benchmark::State &state)
{
    DictionaryFile file;
    if (!file.Open(g_folders.targetPath, g_password, DictionaryFile::Order::Lookup)) {
        state.SkipWithError(qPrintable(file.lastError()));
        return;
    }
    qint64 mirrorBytes = 0, quickBytes = 0;
    for (auto _ : state) {
        SearchTextMirror::forget(file.records());
        mirrorBytes = SearchTextMirror::of(file.records()).memoryUsage();
        QuickMatchIndex quick;
        quick.build(file.records());
        quickBytes = quick.memoryUsage();
    }
    SearchTextMirror::forget(file.records());
    const qint64 held = file.records().memoryUsage();
    state.counters["held_MB"] = double(held) / 1e6;
    state.counters["mirror_MB"] = double(mirrorBytes) / 1e6;
    state.counters["quick_MB"] = double(quickBytes) / 1e6;
    state.counters["all_MB"] = double(held + mirrorBytes + quickBytes) / 1e6;
    state.counters["rss_growth_open_MB"] = double(g_firstOpenGrowth) / 1e6;
    state.counters["rss_growth_mirror_MB"] = double(g_mirrorGrowth) / 1e6;
    state.counters["rss_growth_quick_MB"] = double(g_quickGrowth) / 1e6;
    state.counters["rss_growth_all_MB"] = double(g_firstOpenGrowth + g_mirrorGrowth + g_quickGrowth) / 1e6;
}

} // namespace

BENCHMARK(BM_BareAttachInsertColumns)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BareAttachInsertStar)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_MergeUserDictionaries)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OpenSortedRecordset)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PlainSqliteSortedRead)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FindWalk)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_BuildSearchTables)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (!QFileInfo::exists(edictFile())) {
        std::fprintf(stderr, "no converted data in %s: build the target dictdata first\n",
                     qPrintable(DataDir));
        return 1;
    }
    QString error;
    g_password = InstallSettings::DictPassword(InstallRoot, &error).value_or(QString());
    if (g_password.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    if (!prepareInstallation()) {
        std::fprintf(stderr, "cannot lay out the scratch installation in %s\n", qPrintable(g_root));
        return 1;
    }
    // One merge first, so the reading benchmarks have their file whatever the filter.
    const MergeOutcome first = MergeUserDictionaries(g_folders, g_password);
    if (first.kind != MergeOutcome::Rebuilt) {
        std::fprintf(stderr, "the merge failed: %s\n", qPrintable(first.error));
        return 1;
    }
    {
        // Memory as the process sees it, measured once: later opens reuse freed memory.
        const qint64 before = residentBytes();
        DictionaryFile file;
        if (file.Open(g_folders.targetPath, g_password, DictionaryFile::Order::Lookup)) {
            const qint64 opened = residentBytes();
            g_firstOpenGrowth = opened - before;
            SearchTextMirror::of(file.records());
            const qint64 mirrored = residentBytes();
            g_mirrorGrowth = mirrored - opened;
            QuickMatchIndex quick;
            quick.build(file.records());
            g_quickGrowth = residentBytes() - mirrored;
            SearchTextMirror::forget(file.records());
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    QDir(g_root).removeRecursively();
    return 0;
}
