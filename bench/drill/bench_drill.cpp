#include "Database.h"
#include "DesktopUrlOpener.h"
#include "DrillBar.h"
#include "DrillProgram.h"
#include "DrillSession.h"
#include "DrillSettings.h"
#include "HtmlPane.h"
#include "QtMessageBoxes.h"
#include "SettingsStore.h"
#include "SpeechEngine.h"
#include "WordList.h"
#include "dictfile/DictionaryFile.h"
#include "dictfile/DictionaryMerge.h"
#include "install/InstallSettings.h"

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

namespace {

class SilentSpeech : public SpeechEngine
{
public:
    QVector<Voice> voices() const override { return {}; }
    bool selectVoice(int) override { return false; }
    void speak(const QString &) override {}
    void stop() override {}
};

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

// The installation with edict as its only user dictionary, merged; the merged copy's
// categories are edict's part-of-speech codes ("[1]n,vs" gives "n vs").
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
        && db.close();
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

BENCHMARK(BM_DictionaryFileOpen)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_BuildWordListAll)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_BuildWordListCategory)->Unit(benchmark::kMillisecond)->Iterations(10);
// One cold start per process: the web engine can be started only once.
BENCHMARK(BM_ColdStartToMemora)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TickerWriteLaidOut)->Iterations(50)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_program.reset();
    g_messages.reset();
    g_app.reset();
    delete g_root;
    return 0;
}
