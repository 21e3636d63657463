// Importing edict.YOMIRA with the manager, timed from the click until the command has run
// (the file checked to be a dictionary of this installation, copied whole under a temporary
// name and renamed into the dictionary folder, the list refreshed), beside:
// - QFile::copy of the same file into the same folder (the baseline: at most 3 times this),
//   and the same copy flushed to the disk, as the import's copy is before it is renamed
//   into place;
// - the check alone and the whole copy alone, the two parts of the import.
// Everything runs in a folder of its own below the converted data; the data is never changed.

#include "DictionarySource.h"
#include "FakeFileDialogs.h"
#include "FakeMessageBoxes.h"
#include "FakeProgramStarter.h"
#include "FakeUrlOpener.h"
#include "ManagerProgram.h"
#include "ManagerWindow.h"
#include "install/InstallSettings.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

const QString Data = QStringLiteral(DICTDATA_DIR "/edict.YOMIRA");
const QString Root = QStringLiteral(DICTDATA_DIR "/manager-run/");
const QString Dict = Root + QStringLiteral("Shelvar/dict/");
const QString Target = Dict + QStringLiteral("edict.YOMIRA");

QString password()
{
    return InstallSettings::DictPassword(Root).value_or(QString());
}

// A small installation around the data: the settings with the password, the dictionary
// folder, and the data where a user would pick it.
bool prepare()
{
    QDir(Root).removeRecursively();
    return QDir().mkpath(Dict) && QFile::copy(QStringLiteral(YOMIRA_INSTALL_DIR "/yomira.ini"), Root + QStringLiteral("yomira.ini"))
        && QFile::copy(Data, Root + QStringLiteral("edict.YOMIRA"));
}

void ImportCommand(benchmark::State &state)
{
    FakeMessageBoxes boxes;
    FakeFileDialogs dialogs;
    FakeProgramStarter starter;
    FakeUrlOpener urls;
    ManagerProgram program(Root + QStringLiteral("Shelvar/"), {boxes, dialogs, starter, urls});
    program.start();
    dialogs.answer = Root + QStringLiteral("edict.YOMIRA");
    for (auto _ : state) {
        QFile::remove(Target);
        QElapsedTimer timer;
        timer.start();
        program.window().button(ManagerWindow::Button::Import)->click();
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        if (!boxes.shown.isEmpty() || !QFile::exists(Target)) {
            state.SkipWithError("the import failed");
            break;
        }
    }
}

// Arg 1: the copy is flushed to the disk before the clock stops.
void PlainFileCopy(benchmark::State &state)
{
    const QString target = Dict + QStringLiteral("plain.YOMIRA");
    for (auto _ : state) {
        QFile::remove(target);
        QElapsedTimer timer;
        timer.start();
        bool copied = QFile::copy(Root + QStringLiteral("edict.YOMIRA"), target);
        if (copied && state.range(0) == 1) {
            const int fd = ::open(QFile::encodeName(target).constData(), O_RDONLY);
            copied = fd >= 0 && ::fsync(fd) == 0;
            if (fd >= 0)
                ::close(fd);
        }
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        if (!copied) {
            state.SkipWithError("the copy failed");
            break;
        }
    }
    QFile::remove(target);
}

void CheckOnly(benchmark::State &state)
{
    const QString key = password();
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        DictionarySource source;
        const bool opened = source.openChecked(Root + QStringLiteral("edict.YOMIRA"), key,
                                               QStringLiteral(YOMIRA_INSTALL_DIR "/yomiraedit/data.yms"));
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        if (!opened) {
            state.SkipWithError("the check failed");
            break;
        }
    }
}

void WholeCopyOnly(benchmark::State &state)
{
    const QString target = Dict + QStringLiteral("whole.YOMIRA");
    DictionarySource source;
    if (!source.open(Root + QStringLiteral("edict.YOMIRA"))) {
        state.SkipWithError("the source did not open");
        return;
    }
    for (auto _ : state) {
        QFile::remove(target);
        QElapsedTimer timer;
        timer.start();
        const bool copied = source.copyTo(target);
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        if (!copied) {
            state.SkipWithError("the copy failed");
            break;
        }
    }
    QFile::remove(target);
}

} // namespace

BENCHMARK(PlainFileCopy)->Arg(0)->Arg(1)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ImportCommand)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(CheckOnly)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(WholeCopyOnly)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!QFile::exists(Data)) {
        std::fprintf(stderr, "%s is missing: build the target dictdata first\n", qPrintable(Data));
        return 1;
    }
    if (!prepare()) {
        std::fprintf(stderr, "cannot prepare %s\n", qPrintable(Root));
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    QDir(Root).removeRecursively();
    return 0;
}
