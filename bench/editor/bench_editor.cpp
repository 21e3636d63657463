// The editor on edict.YOMIRA, with its real window and entry page (offscreen), each command
// timed from the moment it is chosen until it has run and the page shows its result:
// - Open to the first record shown, beside opening the file's record set alone;
// - a step to the next record (read the page, write it back, move, load, page synced), 200
//   of them, median and slowest; its write beside a bare SQLite UPDATE of the same row;
// - adding and deleting a record;
// - Save As, beside `cp` of the same file (and `cp` followed by `sync` of the copy), and
//   the copy inside it alone;
// - a search that finds nothing, over the whole file: the editor's walk alone and the whole
//   command, beside SQLite's LIKE over the same six fields joined;
// - the preview of one record (YULAN: move, render, hand to the page), and a step to the
//   next record while the preview shows, until both pages show it.
// A copy of the data is worked on, never the data itself.

#include "CommandBar.h"
#include "Editor.h"
#include "EditorDocument.h"
#include "EditorPanel.h"
#include "EditorWindow.h"
#include "FakeFileDialogs.h"
#include "FakeUrlOpener.h"
#include "HScroll.h"
#include "HtmlEntryPage.h"
#include "HtmlPane.h"
#include "HtmlPreviewPage.h"
#include "PreviewRendering.h"
#include "QtClipboardAccess.h"
#include "install/InstallLayout.h"
#include "install/InstallSettings.h"
#include "BenchEvents.h"
#include "BenchMain.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QThread>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <sqlite3.h>

namespace {

const QString InstallRoot = QStringLiteral(YOMIRA_INSTALL_DIR "/");
const QString ProgramFolder = InstallRoot + QStringLiteral("yomiraedit/");
const QString WorkFolder = QStringLiteral(DICTDATA_DIR "/editor-run/");

QString password()
{
    return InstallSettings::DictPassword(InstallRoot).value_or(QString());
}

QString workCopy(const QString &name)
{
    QDir().mkpath(WorkFolder);
    const QString path = WorkFolder + name;
    QFile::remove(path);
    return QFile::copy(QStringLiteral(DICTDATA_DIR "/edict.YOMIRA"), path) ? path : QString();
}

// A work copy of the data opened as the editor opens a file; nullptr (and the benchmark
// skipped) when it does not open.
std::unique_ptr<EditorDocument> openWorkCopy(benchmark::State &state, const char *name)
{
    std::unique_ptr<EditorDocument> document = EditorDocument::open(workCopy(QLatin1String(name)), password());
    if (!document)
        state.SkipWithError("the file did not open");
    return document;
}

// The editor with its real page, made once.
struct Session
{
    EditorWindow window{ProgramFolder};
    HtmlEntryPage page{window.entryPane()};
    HtmlPreviewPage preview{window.previewPane()};
    FakeFileDialogs dialogs;
    FakeUrlOpener urls;
    QtClipboardAccess clipboard;
    Editor editor{window, page, preview, EditorOutside{dialogs, urls, clipboard}, ProgramFolder};

    Session()
    {
        HtmlPane::setInstallationFolder(InstallRoot);
        editor.start();
        page.navigate(ProgramFolder + QLatin1String(InstallLayout::JapaneseEntryForm));
        preview.navigate(InstallRoot + QStringLiteral("ui/") + QLatin1String(InstallLayout::EntryPage));
        window.show();
        settle();
    }

    // Until the commands have run and both pages show what they wrote.
    bool settle()
    {
        QElapsedTimer waited;
        waited.start();
        while (editor.queue().isBusy() || !window.entryPane()->isSynced() || !window.previewPane()->isSynced()) {
            if (waited.elapsed() > 60000)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        return true;
    }
    void setView(bool preview)
    {
        if (window.isPreviewShown() != preview)
            choose(preview ? QStringLiteral("TOOLBAR:预览") : QStringLiteral("TOOLBAR:编辑"));
    }
    double choose(const QString &key)
    {
        QElapsedTimer timer;
        timer.start();
        window.commands()->action(key)->trigger();
        settle();
        return double(timer.nsecsElapsed()) / 1e9;
    }
};

std::unique_ptr<Session> g_session;

Session &session()
{
    if (!g_session)
        g_session = std::make_unique<Session>();
    return *g_session;
}

bool openInSession(const QString &path)
{
    Session &s = session();
    s.dialogs.answer = path;
    s.choose(QStringLiteral("MENU:FILE:打开"));
    return s.editor.document() && s.editor.document()->path() == path;
}

void reportSpread(benchmark::State &state, std::vector<double> times)
{
    if (times.empty())
        return;
    std::sort(times.begin(), times.end());
    state.counters["median ms"] = times[times.size() / 2] * 1e3;
    state.counters["slowest ms"] = times.back() * 1e3;
}

void OpenToFirstRecord(benchmark::State &state)
{
    const QString path = workCopy(QStringLiteral("open.YOMIRA"));
    Session &s = session();
    for (auto _ : state) {
        s.dialogs.answer = path;
        const double seconds = s.choose(QStringLiteral("MENU:FILE:打开"));
        if (!s.editor.document()) {
            state.SkipWithError("the file did not open");
            break;
        }
        state.SetIterationTime(seconds);
    }
    state.counters["records"] = s.editor.document() ? s.editor.document()->count() : 0;
}

// Baseline: the record set of the same file, opened by the engine alone.
void OpenRecordSetOnly(benchmark::State &state)
{
    const QString path = workCopy(QStringLiteral("open.YOMIRA"));
    const QString pass = password();
    for (auto _ : state) {
        DictionaryFile file;
        if (!file.Open(path, pass, DictionaryFile::Order::Editor, DictionaryFile::Writing::Required)) {
            state.SkipWithError("the file did not open");
            break;
        }
        benchmark::DoNotOptimize(file.records().RecordCount());
    }
}

// With the argument 1, the preview shows: each step renders the record on it too.
void NextRecordStep(benchmark::State &state)
{
    if (!openInSession(workCopy(QStringLiteral("step.YOMIRA")))) {
        state.SkipWithError("the file did not open");
        return;
    }
    Session &s = session();
    s.setView(state.range(0) == 1);
    std::vector<double> times;
    for (auto _ : state) {
        const double seconds = s.choose(QStringLiteral("MENU:DICT:下一条"));
        times.push_back(seconds);
        state.SetIterationTime(seconds);
    }
    reportSpread(state, times);
    s.setView(false);
}

// The write of a step alone: the page's ten texts into one record, as the editor writes it.
void WriteBackOnly(benchmark::State &state)
{
    std::unique_ptr<EditorDocument> document = openWorkCopy(state, "write.YOMIRA");
    if (!document)
        return;
    std::vector<double> times;
    int position = 1000;
    for (auto _ : state) {
        document->moveTo(position++);
        EntryFields fields = EntryFields::shown(document->current(), QString());
        document->pageShowsCurrent(fields);
        fields.texts[4] += QStringLiteral("。");
        QElapsedTimer timer;
        timer.start();
        if (!document->writePage(fields)) {
            state.SkipWithError("the write failed");
            break;
        }
        times.push_back(double(timer.nsecsElapsed()) / 1e9);
        state.SetIterationTime(times.back());
    }
    reportSpread(state, times);
}

// Baseline: one bare UPDATE of the same ten fields of one row, in SQLite's own transaction.
void BareSqliteUpdate(benchmark::State &state)
{
    const QString path = workCopy(QStringLiteral("bare.YOMIRA"));
    sqlite3 *db = nullptr;
    if (sqlite3_open(QFile::encodeName(path).constData(), &db) != SQLITE_OK) {
        state.SkipWithError("the file did not open");
        return;
    }
    sqlite3_stmt *update = nullptr;
    sqlite3_prepare_v2(db,
                       "UPDATE zhubiao SET jiaming = ?, yindiao = ?, hanzi = ?, cixing = ?, jieshi = ?, liju = ?, "
                       "lijujieshi = ?, fenlei = ?, ziliao = ?, jiamingB = ? WHERE rowid = ?",
                       -1, &update, nullptr);
    std::vector<double> times;
    qint64 rowid = 1000;
    for (auto _ : state) {
        const QByteArray text = QStringLiteral("[1.1]释义。%1").arg(rowid).toUtf8();
        QElapsedTimer timer;
        timer.start();
        for (int column = 1; column <= 10; ++column)
            sqlite3_bind_text(update, column, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(update, 11, rowid++);
        const int rc = sqlite3_step(update);
        sqlite3_reset(update);
        times.push_back(double(timer.nsecsElapsed()) / 1e9);
        if (rc != SQLITE_DONE) {
            state.SkipWithError("the update failed");
            break;
        }
        state.SetIterationTime(times.back());
    }
    sqlite3_finalize(update);
    sqlite3_close(db);
    reportSpread(state, times);
}

void AddRecord(benchmark::State &state)
{
    if (!openInSession(workCopy(QStringLiteral("add.YOMIRA")))) {
        state.SkipWithError("the file did not open");
        return;
    }
    Session &s = session();
    std::vector<double> times;
    for (auto _ : state) {
        times.push_back(s.choose(QStringLiteral("MENU:DICT:添加")));
        state.SetIterationTime(times.back());
    }
    reportSpread(state, times);
}

void DeleteRecord(benchmark::State &state)
{
    if (!openInSession(workCopy(QStringLiteral("delete.YOMIRA")))) {
        state.SkipWithError("the file did not open");
        return;
    }
    Session &s = session();
    s.choose(QStringLiteral("MENU:DICT:最后"));
    std::vector<double> times;
    for (auto _ : state) {
        // From the answer "是" on: the panel itself waits for the user.
        s.choose(QStringLiteral("MENU:DICT:删除"));
        QElapsedTimer timer;
        timer.start();
        s.window.panel(EditorWindow::Panel::Delete)->button(0)->click();
        s.settle();
        times.push_back(double(timer.nsecsElapsed()) / 1e9);
        state.SetIterationTime(times.back());
    }
    reportSpread(state, times);
}

void SaveAs(benchmark::State &state)
{
    if (!openInSession(workCopy(QStringLiteral("saveas-0.YOMIRA")))) {
        state.SkipWithError("the file did not open");
        return;
    }
    Session &s = session();
    int copy = 0;
    for (auto _ : state) {
        const QString previous = s.editor.document()->path();
        const QString target = WorkFolder + QStringLiteral("saveas-%1.YOMIRA").arg(++copy);
        QFile::remove(target);
        s.dialogs.answer = target;
        const double seconds = s.choose(QStringLiteral("MENU:FILE:另存为"));
        if (s.editor.document()->path() != target) {
            state.SkipWithError("the copy did not open");
            break;
        }
        state.SetIterationTime(seconds);
        QFile::remove(previous);
    }
    state.counters["file MB"] = double(QFileInfo(s.editor.document()->path()).size()) / 1e6;
}

// The copy inside Save As alone: the open file copied by the engine (backup into a temporary
// file beside the target, renamed into place).
void CopyOnly(benchmark::State &state)
{
    const QString path = workCopy(QStringLiteral("copy-source.YOMIRA"));
    const QString target = WorkFolder + QStringLiteral("copy-target.YOMIRA");
    DictionaryFile file;
    if (!file.Open(path, password(), DictionaryFile::Order::Editor)) {
        state.SkipWithError("the file did not open");
        return;
    }
    for (auto _ : state) {
        QFile::remove(target);
        QElapsedTimer timer;
        timer.start();
        if (!file.CopyTo(target)) {
            state.SkipWithError("the copy failed");
            break;
        }
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    }
}

// Baseline: cp of the same file; with the argument 1, followed by `sync` of the copy (the
// editor's copy reaches the disk before it is renamed into place, cp's need not).
void CopyWithCp(benchmark::State &state)
{
    const QString source = workCopy(QStringLiteral("cp-source.YOMIRA"));
    const QString target = WorkFolder + QStringLiteral("cp-target.YOMIRA");
    for (auto _ : state) {
        QFile::remove(target);
        QElapsedTimer timer;
        timer.start();
        if (QProcess::execute(QStringLiteral("cp"), {source, target}) != 0
            || (state.range(0) == 1 && QProcess::execute(QStringLiteral("sync"), {target}) != 0)) {
            state.SkipWithError("cp failed");
            break;
        }
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    }
}

// Text that no record of the data holds: every record is looked at.
const QString Nowhere = QStringLiteral("找不到的文字zq");

// The search's walk alone: from the first record to the last.
void SearchWalkOnly(benchmark::State &state)
{
    std::unique_ptr<EditorDocument> document = openWorkCopy(state, "search.YOMIRA");
    if (!document)
        return;
    for (auto _ : state) {
        if (document->searchForward(0, Nowhere) != -1) {
            state.SkipWithError("something was found");
            break;
        }
    }
    state.counters["records"] = document->count();
}

// The whole command from the first record: the page read and written back, the walk, the
// record shown again.
void SearchCommand(benchmark::State &state)
{
    if (!openInSession(workCopy(QStringLiteral("search-command.YOMIRA")))) {
        state.SkipWithError("the file did not open");
        return;
    }
    Session &s = session();
    s.window.entryPane()->setFieldValue(QStringLiteral("T10"), Nowhere);
    s.settle();
    for (auto _ : state)
        state.SetIterationTime(s.choose(QStringLiteral("MENU:DICT:搜索")));
    if (s.window.navigator()->value() != 1)
        state.SkipWithError("the search moved");
}

// Baseline: SQLite's LIKE over the same six fields joined, every row of the table.
void SearchSqliteLike(benchmark::State &state)
{
    const QString path = workCopy(QStringLiteral("search-like.YOMIRA"));
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        state.SkipWithError("the file did not open");
        return;
    }
    sqlite3_stmt *like = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT rowid FROM zhubiao WHERE "
                       "jiaming || hanzi || jieshi || liju || lijujieshi || ziliao LIKE ?",
                       -1, &like, nullptr);
    const QByteArray pattern = (QStringLiteral("%") + Nowhere + QStringLiteral("%")).toUtf8();
    for (auto _ : state) {
        sqlite3_bind_text(like, 1, pattern.constData(), int(pattern.size()), SQLITE_TRANSIENT);
        int found = 0;
        while (sqlite3_step(like) == SQLITE_ROW)
            ++found;
        sqlite3_reset(like);
        if (found != 0) {
            state.SkipWithError("something was found");
            break;
        }
    }
    sqlite3_finalize(like);
    sqlite3_close(db);
}

// YULAN of one record: move to it, render it, hand it to the preview page. Record after
// record from the middle of the file.
void PreviewOneRecord(benchmark::State &state)
{
    if (!openInSession(workCopy(QStringLiteral("preview.YOMIRA")))) {
        state.SkipWithError("the file did not open");
        return;
    }
    Session &s = session();
    EditorDocument &document = *s.editor.document();
    const QString sys = InstallRoot + QStringLiteral("sys/");
    int position = document.count() / 2;
    std::vector<double> times;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        document.moveTo(position++);
        s.preview.showEntry(RenderPreview(document.current(), sys));
        times.push_back(double(timer.nsecsElapsed()) / 1e9);
        state.SetIterationTime(times.back());
    }
    reportSpread(state, times);
    s.settle();
}

} // namespace

BENCHMARK(OpenToFirstRecord)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(OpenRecordSetOnly)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(NextRecordStep)->Arg(0)->Arg(1)->Iterations(200)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(WriteBackOnly)->Iterations(200)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BareSqliteUpdate)->Iterations(200)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(AddRecord)->Iterations(50)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(DeleteRecord)->Iterations(50)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(SaveAs)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(CopyOnly)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(CopyWithCp)->Arg(0)->Arg(1)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(SearchWalkOnly)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(SearchCommand)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(SearchSqliteLike)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(PreviewOneRecord)->Iterations(500)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return BenchMain::withWindows(argc, argv, [] {
        g_session.reset();
        QDir(WorkFolder).removeRecursively();
    });
}
