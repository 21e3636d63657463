#include "DictionaryMerge.h"
#include "DictionaryProgram.h"
#include "InstallSettings.h"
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

class SilentSpeech : public SpeechEngine
{
public:
    QVector<Voice> voices() const override { return {}; }
    bool selectVoice(int) override { return false; }
    void speak(const QString &) override {}
    void stop() override {}
};

// The installation with the edict dictionary as its only user dictionary, already merged.
bool prepare(const QString &root)
{
    const QDir from(QStringLiteral(YOMIRA_INSTALL_DIR));
    QDirIterator it(from.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString relative = from.relativeFilePath(it.next());
        if (relative.startsWith(QLatin1String("Shelvar/dict/")) || relative == QLatin1String("Yomira"))
            continue;
        QDir().mkpath(QFileInfo(root + QLatin1Char('/') + relative).path());
        if (!QFile::copy(it.filePath(), root + QLatin1Char('/') + relative))
            return false;
    }
    QDir().mkpath(root + QStringLiteral("/Shelvar/dict"));
    QDir().mkpath(root + QStringLiteral("/data"));
    if (!QFile::copy(QStringLiteral(DICTDATA_DIR "/edict.YOMIRA"), root + QStringLiteral("/Shelvar/dict/edict.YOMIRA")))
        return false;
    const auto password = InstallSettings::DictPassword(root);
    return password
        && MergeUserDictionaries(MergeFolders::fromInstallRoot(root), *password).kind == MergeOutcome::Rebuilt;
}

long residentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

int g_argc = 1;
char g_name[] = "bench_startup";
char *g_argv[] = {g_name, nullptr};

void BM_ColdStartToReady(benchmark::State &state)
{
    QTemporaryDir root;
    if (!prepare(root.path())) {
        state.SkipWithError("no edict dictionary: build the target dictdata first");
        return;
    }
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        QApplication app(g_argc, g_argv);
        DictionaryProgram program(root.path() + QLatin1Char('/'), std::make_unique<SilentSpeech>());
        if (!program.start()) {
            state.SkipWithError(qPrintable(program.error()));
            return;
        }
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        state.counters["records"] = program.databases().dictRs().RecordCount();
        state.counters["rss_MB"] = residentKilobytes() / 1024.0;
    }
}
// One cold start per process: the web engine can be started only once.
BENCHMARK(BM_ColdStartToReady)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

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
    return 0;
}
