#include "Database.h"
#include "DesktopUrlOpener.h"
#include "DrillBar.h"
#include "DrillProgram.h"
#include "DrillSession.h"
#include "DrillSettings.h"
#include "HtmlPane.h"
#include "QtMessageBoxes.h"
#include "SettingsStore.h"
#include "CategoryScan.h"
#include "SettingsWindow.h"
#include "Statement.h"
#include "Transaction.h"
#include "WordList.h"
#include "dictfile/DictionaryFile.h"
#include "dictfile/DictionaryMerge.h"
#include "install/InstallSettings.h"
#include "notebook/NotebookKey.h"
#include "BenchEvents.h"
#include "BenchMain.h"
#include "SilentSpeech.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sqlite3.h>

namespace {

QTemporaryDir *g_root = nullptr;
bool g_prepared = false;

QString root()
{
    return g_root->path() + QLatin1Char('/');
}

QString mergedDictionary()
{
    return root() + QStringLiteral("data/data.ymr");
}

constexpr int NotebookKeys = 5000;

// The notebook holds the keys of 5,000 Japanese-to-Chinese entries spread over the whole
// dictionary, in the order the table holds them.
bool fillNotebook()
{
    Database dictionary;
    if (!dictionary.open(mergedDictionary(), Database::OpenMode::ReadOnly))
        return false;
    const int entries = dictionary.scalar(QStringLiteral("SELECT count(*) FROM zhubiao WHERE hanri = 0")).toInt();
    Statement rows(dictionary, QStringLiteral("SELECT jiaming, hanzi FROM zhubiao WHERE hanri = 0"));
    QStringList keys;
    for (int n = 0; rows.step() == Statement::Step::Row && keys.size() < NotebookKeys; ++n)
        if (n % (entries / NotebookKeys) == 0)
            keys.append(NotebookKey::of(rows.text(0), rows.text(1), false));
    Database notebook;
    if (!notebook.open(root() + QStringLiteral("data/NEWWORD.MDB")))
        return false;
    Transaction transaction(notebook);
    for (const QString &key : std::as_const(keys))
        if (!notebook.execute(QStringLiteral("INSERT INTO tnewword (newword) VALUES (?)"), {key}))
            return false;
    return transaction.commit() && keys.size() == NotebookKeys;
}

// The installation with edict as its only user dictionary, merged; the merged copy's
// categories are edict's part-of-speech codes ("[1]n,vs" gives "n vs"). Its notebook holds
// 5,000 keys, read by every build of the word list.
bool prepare()
{
    if (g_prepared)
        return true;
    g_root = new QTemporaryDir;
    const QDir from(QStringLiteral(YOMIRA_INSTALL_DIR));
    QDirIterator it(from.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo file(it.next());
        const QString relative = from.relativeFilePath(file.filePath());
        if (relative.startsWith(QLatin1String("Shelvar/dict/")) || file.isExecutable())
            continue;
        QDir().mkpath(QFileInfo(root() + relative).path());
        if (!QFile::copy(file.filePath(), root() + relative))
            return false;
    }
    QDir().mkpath(root() + QStringLiteral("Shelvar/dict"));
    QDir().mkpath(root() + QStringLiteral("data"));
    if (!QFile::copy(QStringLiteral(DICTDATA_DIR "/edict.YOMIRA"), root() + QStringLiteral("Shelvar/dict/edict.YOMIRA")))
        return false;
    const auto password = InstallSettings::DictPassword(root());
    if (!password
        || MergeUserDictionaries(MergeFolders::fromInstallRoot(root()), *password).kind != MergeOutcome::Rebuilt)
        return false;
    Database db;
    g_prepared = db.open(mergedDictionary())
        && db.execute(QStringLiteral("UPDATE zhubiao SET fenlei = replace(substr(cixing, 4), ',', ' ')"
                                     " WHERE cixing LIKE '[1]%'"))
        && db.close() && fillNotebook();
    return g_prepared;
}

void setSource(const QString &source)
{
    SettingsStore settings(QLatin1String(SettingsStore::DrillApplication));
    settings.setValue(DrillSettings::Version, DrillSettings::VersionMarker);
    settings.setValue(DrillSettings::Source, source);
    settings.setValue(DrillSettings::FirstWord, QStringLiteral("1"));
    settings.setValue(DrillSettings::LastWord, QStringLiteral("1000000000"));
}

void BM_DictionaryFileOpen(benchmark::State &state)
{
    if (!prepare()) {
        state.SkipWithError("no edict dictionary: build the target dictdata first");
        return;
    }
    const QString password = InstallSettings::DictPassword(root()).value_or(QString());
    int records = 0;
    for (auto _ : state) {
        DictionaryFile file;
        if (!file.Open(mergedDictionary(), password, DictionaryFile::Order::Editor)) {
            state.SkipWithError(qPrintable(file.lastError()));
            return;
        }
        records = file.records().RecordCount();
    }
    state.counters["records"] = records;
}

// The word list of a source, as the bar builds it (password, opening, selection, clamp).
void BM_BuildWordList(benchmark::State &state, const QString &source)
{
    if (!prepare()) {
        state.SkipWithError("no edict dictionary: build the target dictdata first");
        return;
    }
    setSource(source);
    SettingsStore settings(QLatin1String(SettingsStore::DrillApplication));
    int words = 0;
    for (auto _ : state) {
        WordList list;
        if (!list.build(root(), settings)) {
            state.SkipWithError(qPrintable(list.failure()));
            return;
        }
        words = list.size();
    }
    state.counters["words"] = words;
}

std::unique_ptr<QApplication> g_app;
std::unique_ptr<QtMessageBoxes> g_messages;
DesktopUrlOpener g_urls;
std::unique_ptr<DrillProgram> g_program;

int g_argc = 1;
char g_name[] = "bench_drill";
char *g_argv[] = {g_name, nullptr};

// From a fresh process's application object to the ticker saying "Memora 2004" over every
// edict word (the merge already done, as at every start after the first).
void BM_ColdStartToMemora(benchmark::State &state)
{
    if (!prepare()) {
        state.SkipWithError("no edict dictionary: build the target dictdata first");
        return;
    }
    setSource(DrillSettings::AllWords);
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        g_app = std::make_unique<QApplication>(g_argc, g_argv);
        g_messages = std::make_unique<QtMessageBoxes>();
        g_program = std::make_unique<DrillProgram>(root() + QStringLiteral("REKALLO/"),
                                                   std::make_unique<SilentSpeech>(), *g_messages, g_urls);
        if (!g_program->start()) {
            state.SkipWithError(qPrintable(g_program->error()));
            return;
        }
        HtmlPane *ticker = g_program->bar()->tickerPane();
        while (!ticker->bodyHtml().contains(QStringLiteral("Memora 2004")) && timer.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 1);
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        state.counters["words"] = g_program->session()->words().size();
    }
}

// From a ticker write to the page laid out with it (the pane's script has applied it).
void BM_TickerWriteLaidOut(benchmark::State &state)
{
    if (!g_program) {
        state.SkipWithError("the drill did not start");
        return;
    }
    DrillBar *bar = g_program->bar();
    HtmlPane *ticker = bar->tickerPane();
    const QString page = ticker->bodyHtml();
    int i = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        // Eleven characters in the Japanese font, as the typewriter shows a word.
        const QString text = QStringLiteral("<font face=\"MS Gothic\"><span lang=\"JA\">かきくけこさしすせ")
            + QString::number(++i % 100).rightJustified(2, QLatin1Char('0')) + QStringLiteral("</span></font>");
        bar->setTickerBody(QString(page).replace(QStringLiteral("Memora 2004"), text));
        while (!ticker->isSynced() && timer.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 1);
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
    }
}

void BM_BuildWordListAll(benchmark::State &state)
{
    BM_BuildWordList(state, DrillSettings::AllWords);
}

// "vs": the nouns that take suru, about one edict word in nine.
void BM_BuildWordListCategory(benchmark::State &state)
{
    BM_BuildWordList(state, QStringLiteral("vs"));
}

// The source "生词本" with 5,000 keys in the notebook: a set of keys, one look-up per entry.
void BM_BuildWordListNotebook(benchmark::State &state)
{
    BM_BuildWordList(state, DrillSettings::NotebookWords);
}

// From the settings link to the window filled (its fields showing the settings), and on to
// its list of sources complete, with every edict word in the list.
void BM_SettingsLinkToFilledWindow(benchmark::State &state)
{
    if (!g_program) {
        state.SkipWithError("the drill did not start");
        return;
    }
    SettingsWindow *window = g_program->settingsWindow();
    double listMs = 0;
    for (auto _ : state) {
        bool listShown = false;
        const auto connection = QObject::connect(window, &SettingsWindow::sourceListShown, [&] { listShown = true; });
        QElapsedTimer timer;
        timer.start();
        Q_EMIT g_program->bar()->stripPane()->linkClicked(QStringLiteral("|RKQ-SETUP"));
        while (!window->isFilled() && timer.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 1);
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        while (!listShown && timer.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 1);
        listMs += timer.nsecsElapsed() / 1e6;
        QObject::disconnect(connection);
        window->closeAndSave();
        while (window->isVisible() && timer.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 1);
    }
    state.counters["list_ms"] = listMs / state.iterations();
}

// The settings window's category words of the whole dictionary, as the window collects them
// (opening and checking the file, slices from the event loop, splitting and sorting)...
void BM_CategoryTokens(benchmark::State &state)
{
    if (!g_app) {
        state.SkipWithError("no application: the cold start did not run");
        return;
    }
    const QString password = InstallSettings::DictPassword(root()).value_or(QString());
    int tokens = 0;
    for (auto _ : state) {
        CategoryScan scan;
        bool done = false;
        QObject::connect(&scan, &CategoryScan::finished, [&](const QStringList &found) {
            tokens = int(found.size());
            done = true;
        });
        scan.start(mergedDictionary(), password);
        while (!done)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 1);
    }
    state.counters["tokens"] = tokens;
}

// ... against SQLite's own distinct values of the same field on the same file, opened anew.
void BM_SelectDistinctFenlei(benchmark::State &state)
{
    const QByteArray path = mergedDictionary().toUtf8();
    int values = 0;
    for (auto _ : state) {
        sqlite3 *db = nullptr;
        sqlite3_stmt *stmt = nullptr;
        sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_prepare_v2(db, "SELECT DISTINCT fenlei FROM zhubiao WHERE hanri = 0", -1, &stmt, nullptr);
        values = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_text(stmt, 0));
            ++values;
        }
        sqlite3_finalize(stmt);
        sqlite3_close(db);
    }
    state.counters["values"] = values;
}

BENCHMARK(BM_DictionaryFileOpen)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_BuildWordListAll)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_BuildWordListCategory)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_BuildWordListNotebook)->Unit(benchmark::kMillisecond)->Iterations(10);
// One cold start per process: the web engine can be started only once.
BENCHMARK(BM_ColdStartToMemora)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TickerWriteLaidOut)->Iterations(50)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SettingsLinkToFilledWindow)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CategoryTokens)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_SelectDistinctFenlei)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char **argv)
{
    return BenchMain::withOwnApplication(argc, argv, [] {
        g_program.reset();
        g_messages.reset();
        g_app.reset();
        delete g_root;
    });
}
