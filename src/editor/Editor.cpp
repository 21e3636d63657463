/*
 * Turns window signals, page links and panel answers into commands on one queue, so that each
 * starts after the one before has called done. Menu and tool-bar keys go through dispatch to run,
 * which either hands done to a command group or does the work itself and calls done. The groups
 * share m_context, whose document is null while no file is open. Deleting takes two rounds, a
 * panel and its answer, and so does closing when the page cannot be written; the state between the
 * rounds is kept here. A command that did not call done would hold up everything queued after it.
 */
#include "Editor.h"

#include "CommandBar.h"
#include "EditorPanel.h"
#include "EntryPage.h"
#include "ErrorReasons.h"
#include "KeyHook.h"
#include "install/InstallLayout.h"
#include "install/InstallSettings.h"
#include "outside/UrlOpener.h"

#include <QUrl>

namespace {

// Navigator changes merge while they wait: the move goes to the latest value.
constexpr int NavigatorMove = 1;

// Matches a menu key and its tool-bar twin. The tool bar has no group part, so just the text after
// the last colon is compared there: "FILE:新建" matches "MENU:FILE:新建" and "TOOLBAR:新建".
bool isKey(const QString &key, const char *name)
{
    return key == QLatin1String("MENU:") + QString::fromUtf8(name)
        || key == QLatin1String("TOOLBAR:") + QString::fromUtf8(name).section(QLatin1Char(':'), -1);
}

// The command word of a page link: the text after its first "|".
QString linkCommand(const QString &href)
{
    // Later bars stay in the command: "a|b|c" gives "b|c". Without a bar the whole href is the
    // command.
    const qsizetype bar = href.indexOf(QLatin1Char('|'));
    return bar < 0 ? href : href.mid(bar + 1);
}

} // namespace

// The five empty braces stand for the password, document, docPath, searchText and recordLeft. The
// password and the callback are filled in the body, so the command groups must not count on them
// while they are being constructed.
Editor::Editor(EditorWindow &window, EntryPage &page, PreviewPage &preview, const EditorOutside &outside,
               const QString &programFolder, QObject *parent)
    : QObject(parent)
    , m_context{window, page, preview, outside.dialogs, outside.urls, outside.clipboard, programFolder, {}, {}, {},
                {}, {}}
    , m_preview(m_context)
    , m_transfer(m_context, m_preview)
    , m_records(m_context, m_transfer)
    , m_files(m_context, m_transfer)
    , m_views(m_context, m_transfer, m_preview)
    , m_conversions(m_context)
{
    m_context.password = InstallSettings::DictPassword(InstallLayout::installRootFrom(programFolder));
    // This callback runs directly and not through the queue, because it is called from inside a
    // command that is still running.
    m_context.recordLeft = [this] { recordLeft(); };

    connect(&window, &EditorWindow::commandChosen, this, &Editor::dispatch);
    connect(&window, &EditorWindow::navigatorChanged, this, [this](int value) {
        // Moves to 5, 6 and 7 that arrive while another command runs shrink to one move to 7. A
        // key pressed in between ends the merging, since only the last waiting entry can be
        // replaced.
        m_queue.pushMerging(NavigatorMove,
                            [this, value](const CommandQueue::Done &done) { m_transfer.NavigatorChanged(value, done); });
    });
    connect(&window, &EditorWindow::panelAnswered, this, [this](EditorWindow::Panel panel, int button) {
        m_queue.push([this, panel, button](const CommandQueue::Done &done) { answerPanel(panel, button, done); });
    });
    connect(&window, &EditorWindow::newChosen, this,
            [this] { m_queue.push([this](const CommandQueue::Done &done) { m_files.New(done); }); });
    connect(&window, &EditorWindow::openChosen, this,
            [this] { m_queue.push([this](const CommandQueue::Done &done) { m_files.OpenDictDialog(done); }); });
    // The handler just queues the request. The window goes away when closeWindow calls closeNow,
    // after earlier commands have finished with the document.
    window.setCloseHandler(
        [this] { m_queue.push([this](const CommandQueue::Done &done) { closeWindow(done); }); });
}

void Editor::start()
{
    m_context.window.GUANBIZHUANGTAI();
    m_context.window.setViewMarks(false);
    InstallKeyHook();
}

void Editor::openCommandLine(const QString &path)
{
    // Without a path nothing is queued, and the state set by start() stays.
    if (path.isEmpty())
        return;
    m_queue.push([this, path](const CommandQueue::Done &done) { m_files.OpenDictFile(path, done); });
}

void Editor::followLink(const QString &href)
{
    // The href "|TIANJIA" gives "TIANJIA". A command word not listed below is dropped without
    // entering the queue.
    const QString command = linkCommand(href);
    if (command == QLatin1String("TIANJIA"))
        m_queue.push([this](const CommandQueue::Done &done) { m_records.Tianjia(done); });
    else if (command == QLatin1String("SHANCHU"))
        m_queue.push([this](const CommandQueue::Done &done) {
            // Shown from within the queue, so the panel remembers the record that is current once
            // the earlier commands are through.
            showDeletePanel();
            done();
        });
    else if (command == QLatin1String("SOUSUO"))
        m_queue.push([this](const CommandQueue::Done &done) { m_records.SearchForward(done); });
}

void Editor::followPreviewLink(const QString &href)
{
    if (linkCommand(href) != QLatin1String("EDIT"))
        return;
    m_queue.push([this](const CommandQueue::Done &done) {
        m_views.EditView();
        done();
    });
}

void Editor::dispatch(const QString &key)
{
    // Whether the command is enabled is tested in run(), when its turn comes, and not here.
    m_queue.push([this, key](const CommandQueue::Done &done) { run(key, done); });
}

void Editor::run(const QString &key, const CommandQueue::Done &done)
{
    using Move = RecordCommands::Move;
    // A command switched off while it waited its turn (the preview view came first, or
    // the file was closed) does not run.
    if (!m_context.window.commands()->isEnabled(key)) {
        // Even a skipped command must report done, or the queue would stay busy for good.
        done();
        return;
    }
    // The branches that return pass done on, and the called command must call it. The branches in
    // the chain further down finish at once and share the done() at the end; calling it in one of
    // them as well would be superfluous.
    if (isKey(key, "FILE:新建"))
        return m_files.New(done);
    if (isKey(key, "FILE:打开"))
        return m_files.OpenDictDialog(done);
    if (key == QStringLiteral("MENU:FILE:另存为"))
        return m_files.SaveAs(done);
    if (key == QStringLiteral("MENU:FILE:关闭"))
        return m_files.Close(done);
    if (isKey(key, "DICT:添加"))
        return m_records.Tianjia(done);
    if (key == QStringLiteral("MENU:DICT:上一条"))
        return m_records.move(Move::Previous, done);
    if (key == QStringLiteral("MENU:DICT:下一条"))
        return m_records.move(Move::Next, done);
    if (key == QStringLiteral("MENU:DICT:最前"))
        return m_records.move(Move::First, done);
    if (key == QStringLiteral("MENU:DICT:最后"))
        return m_records.move(Move::Last, done);
    if (isKey(key, "DICT:日汉"))
        return m_records.switchDirection(false, done);
    if (isKey(key, "DICT:汉日"))
        return m_records.switchDirection(true, done);
    if (key == QStringLiteral("MENU:DICT:搜索"))
        return m_records.SearchForward(done);
    if (isKey(key, "VIEW:预览"))
        return m_views.PreviewView(done);
    if (key == QStringLiteral("MENU:EDIT:转换为日文汉字"))
        return m_conversions.ConvertSelectionToJapanese(done);
    if (key == QStringLiteral("MENU:EDIT:转换为中文汉字"))
        return m_conversions.ConvertSelectionToChinese(done);

    if (key == QStringLiteral("MENU:FILE:退出")) {
        // A closing request that this call pushes waits in the queue until the done() below.
        m_context.window.close(); // the window's closing writes the page back
    } else if (isKey(key, "DICT:删除")) {
        showDeletePanel();
    } else if (isKey(key, "EDIT:撤销")) {
        m_context.page.runEditCommand(HtmlPane::Undo);
    } else if (isKey(key, "EDIT:重复")) {
        m_context.page.runEditCommand(HtmlPane::Redo);
    } else if (isKey(key, "EDIT:剪切")) {
        m_context.page.runEditCommand(HtmlPane::Cut);
    } else if (isKey(key, "EDIT:复制")) {
        m_context.page.runEditCommand(HtmlPane::Copy);
    } else if (isKey(key, "EDIT:粘贴")) {
        m_context.page.runEditCommand(HtmlPane::Paste);
    } else if (isKey(key, "VIEW:编辑")) {
        m_views.EditView();
    } else if (key == QStringLiteral("MENU:HELP:内容") || key == QStringLiteral("TOOLBAR:帮助")) {
        openHelp();
    } else if (key == QStringLiteral("MENU:HELP:关于")) {
        m_context.window.showAbout();
    }
    done();
}

void Editor::openHelp()
{
    // Opened by the desktop's program for web pages; when there is none, also one found
    // wanting only later, the error panel says so.
    m_context.urls.openUrlOrSay(QUrl::fromLocalFile(m_context.helpIndex()).toString(), this,
                                [this](const QString &text) { m_context.window.showError(text); });
}

void Editor::showDeletePanel()
{
    EditorDocument *document = m_context.document.get();
    if (!document)
        return;
    // The row id alone would not do, because two files can both have a record 5. The serial tells
    // the files apart, and also two openings of the same file.
    m_deleteDocument = document->serial();
    m_deleteRecord = document->currentRowId();
    m_context.window.showPanel(EditorWindow::Panel::Delete);
}

void Editor::answerPanel(EditorWindow::Panel panel, int button, const CommandQueue::Done &done)
{
    // Button 0 is the affirmative one; any other number counts as a refusal.
    const bool yes = button == 0;
    switch (panel) {
    case EditorWindow::Panel::Overwrite:
        return m_files.answerOverwrite(yes, done);
    case EditorWindow::Panel::Delete: {
        if (!m_context.window.isPanelShown(EditorWindow::Panel::Delete)) {
            done(); // answered already
            return;
        }
        // Hidden before the deletion starts, so a second click already waiting in the queue finds
        // no panel and ends above.
        m_context.window.hidePanel(EditorWindow::Panel::Delete);
        // "是" deletes only the record the panel was shown for.
        const EditorDocument *document = m_context.document.get();
        if (yes && document && document->serial() == m_deleteDocument
            && document->currentRowId() == m_deleteRecord)
            return m_records.ShanChu(done);
        done();
        return;
    }
    case EditorWindow::Panel::Error:
        m_context.window.hidePanel(EditorWindow::Panel::Error);
        // Once the error has been dismissed, the next closing tries to write the page again
        // instead of leaving it behind.
        m_closeRefused = false;
        break;
    case EditorWindow::Panel::Start:
        break;
    }
    done();
}

void Editor::recordLeft()
{
    // Both questions concern the record or document being left, so neither may be answered for its
    // successor.
    m_context.window.hidePanel(EditorWindow::Panel::Delete);
    m_files.dropWaitingSaveAs();
}

void Editor::closeWindow(const CommandQueue::Done &done)
{
    // Both conditions are needed: the flag says that a closing was refused, the visible panel that
    // its message still stands.
    if (m_closeRefused && m_context.window.isPanelShown(EditorWindow::Panel::Error)) {
        // Closed again after being told that the record cannot be written: the user leaves
        // that record's typing behind.
        m_context.window.showPanel(EditorWindow::Panel::Start);
        // Dropping the document closes the file without writePage, so the text typed on the page
        // is lost here on purpose.
        m_context.document.reset();
        m_context.window.GUANBIZHUANGTAI();
        m_context.window.closeNow();
        done();
        return;
    }
    // The result may come later, so done is captured by value and called in the callback, not
    // after this statement.
    m_files.closeDocument([this, done](bool closed) {
        if (closed) {
            m_context.window.closeNow();
        } else {
            m_closeRefused = true;
            EditorPanel *error = m_context.window.panel(EditorWindow::Panel::Error);
            // The hint is appended, which keeps the reason already in the panel readable.
            error->setDetail(error->detail() + ErrorReasons::closeAgainToLeave());
        }
        done();
    });
}
