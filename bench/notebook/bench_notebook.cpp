// Figures for the look-up while typing and the notebook page, on edict:
// - one quick match, from the typed text to the finished entry page, for a written form, a
//   reading and a text that matches nothing (the table over the record set made beforehand,
//   as after the first keystroke); and the making of that table once;
// - the notebook page built from a notebook of 1,000 keys of edict entries, from the command
//   to the page in the pane (record set opened again, rows, page).

#include "Database.h"
#include "dictfile/DictionaryColumns.h"
#include "dictfile/DictionaryFile.h"
#include "search/DictionarySearch.h"
#include "entry/EntryView.h"
#include "install/InstallSettings.h"
#include "notebook/Notebook.h"
#include "notebook/NotebookConnection.h"
#include "notebook/NotebookKey.h"
#include "pages/PageFrame.h"
#include "pages/PaneHost.h"
#include "entry/QuickMatch.h"
#include "Recordset.h"

#include "BenchData.h"
#include "FakePanes.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const QString InstallRoot = QStringLiteral(YOMIRA_INSTALL_DIR "/");

DictionaryFile g_dict;
FakePanes g_panes;
PageFrame *g_frame = nullptr;
const QString SysFolder = InstallRoot + QStringLiteral("sys/");

void quickMatch(benchmark::State &state, const QString &text, bool expectFound)
{
    EntryView view(g_panes, *g_frame, g_dict.records(), SysFolder);
    QuickMatch quick(*g_frame, view, g_dict.records(), SysFolder);
    quick.setEntryTemplate(QStringLiteral("<div id=\"entry\">[@TXT]</div>"));
    quick.index().build(g_dict.records());
    for (auto _ : state) {
        if (quick.match(text) != expectFound) {
            state.SkipWithError("unexpected result");
            break;
        }
    }
}

void BM_QuickMatchWrittenForm(benchmark::State &state) { quickMatch(state, QStringLiteral("勉強"), true); }
void BM_QuickMatchReading(benchmark::State &state) { quickMatch(state, QStringLiteral("べんきょう"), true); }
void BM_QuickMatchNoMatch(benchmark::State &state) { quickMatch(state, QStringLiteral("べんきょうx"), false); }

void BM_QuickMatchTableMade(benchmark::State &state)
{
    QuickMatchIndex index;
    for (auto _ : state) {
        index.invalidate();
        index.build(g_dict.records());
    }
}

void BM_NotebookPage1000(benchmark::State &state)
{
    QTemporaryDir dir;
    Database db;
    const QString path = dir.filePath(QStringLiteral("NEWWORD.MDB"));
    if (!db.open(path, Database::OpenMode::Create) || !db.execute(QStringLiteral("CREATE TABLE tnewword (newword TEXT)"))) {
        state.SkipWithError("cannot make the notebook");
        return;
    }
    // Keys of 1,000 entries spread over the dictionary.
    const Recordset &dict = g_dict.records();
    const DictionaryColumns columns(dict);
    db.beginTransaction();
    const int step = dict.RecordCount() / 1000;
    for (int i = 0; i < 1000; ++i) {
        const RecordView row = dict.At(i * step);
        db.execute(QStringLiteral("INSERT INTO tnewword (newword) VALUES (?)"),
                   {NotebookKey::of(row.text(columns[EntryRecord::Jiaming]), row.text(columns[EntryRecord::Hanzi]),
                                    row.boolean(columns[EntryRecord::Hanri]))});
    }
    db.commit();
    db.close();

    NotebookConnection connection;
    if (!connection.open(path)) {
        state.SkipWithError("cannot open the notebook");
        return;
    }
    Recordset noDictionary;
    DictionarySearch search(g_panes, *g_frame, noDictionary, [](const QString &) { return QString(); });
    Notebook notebook(g_panes, *g_frame, search, connection);
    notebook.setListTemplate(QStringLiteral("<div id=\"list\">[@L]</div>"));
    for (auto _ : state) {
        notebook.ShowNotebook();
        benchmark::DoNotOptimize(g_panes.main.size());
    }
    state.counters["rows"] = connection.rows().RecordCount();
    state.counters["pageChars"] = double(g_panes.main.size());
}

} // namespace

BENCHMARK(BM_QuickMatchWrittenForm)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QuickMatchReading)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QuickMatchNoMatch)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QuickMatchTableMade)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NotebookPage1000)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (!BenchData::open(g_dict, QStringLiteral("edict.YOMIRA")))
        return 1;
    PageFrame frame(g_panes, SysFolder);
    g_frame = &frame;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
