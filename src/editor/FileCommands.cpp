#include "FileCommands.h"

#include "EditorContext.h"
#include "EditorWindow.h"
#include "ErrorReasons.h"
#include "RecordTransfer.h"
#include "install/InstallLayout.h"
#include "outside/FileDialogs.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The one entry of every file dialog; the dialogs match it in any letter case.
const QString DictionaryFilter = QStringLiteral("*.YOMIRA");

} // namespace

namespace {

// A file another editor has open is not replaced under it. (The open document itself is
// never asked about: probing a file this process holds as a database would drop its locks.)
bool heldElsewhere(const QString &path)
{
    return DictionaryFileLock::probe(path) == DictionaryFileLock::Usage::InUse;
}

} // namespace

FileCommands::FileCommands(EditorContext &context, RecordTransfer &transfer)
    : m_context(context)
    , m_transfer(transfer)
{
}

bool FileCommands::busyFailure(const QString &reason)
{
    m_context.window.setBusy(false);
    m_context.window.showError(reason);
    return false;
}

void FileCommands::askOverwrite(Waiting command, const QString &path)
{
    m_waiting = command;
    m_overwritePath = path;
    m_waitingDocument = m_context.document ? m_context.document->serial() : 0;
    m_context.window.showPanel(EditorWindow::Panel::Overwrite);
}

FileDialogs::Place FileCommands::dictFolderPlace(const QString &title) const
{
    // New files belong in the folder whose files are merged into the dictionary.
    const QString folder = m_context.dictFolder();
    QDir().mkpath(folder);
    return {folder, title};
}

void FileCommands::New(const CommandQueue::Done &done)
{
    const std::optional<QString> path =
        m_context.dialogs.saveFileName(DictionaryFilter, dictFolderPlace(QStringLiteral("新建词库")));
    if (!path || path->isEmpty()) {
        done();
        return;
    }
    if (QFileInfo::exists(*path)) {
        askOverwrite(Waiting::New, *path);
        done();
        return;
    }
    NewDict(*path, done);
}

void FileCommands::SaveAs(const CommandQueue::Done &done)
{
    if (!m_context.document) {
        done();
        return;
    }
    const std::optional<QString> path = m_context.dialogs.saveFileName(DictionaryFilter);
    if (!path || path->isEmpty() || !m_context.document) {
        done();
        return;
    }
    if (m_context.document->isFile(*path)) {
        // A copy of the open file onto itself is the file as it is once the page is written.
        m_transfer.SaveRecord([done](bool) { done(); });
        return;
    }
    if (QFileInfo::exists(*path)) {
        askOverwrite(Waiting::SaveAs, *path);
        done();
        return;
    }
    SaveDictAs(*path, done);
}

void FileCommands::answerOverwrite(bool yes, const CommandQueue::Done &done)
{
    const Waiting command = m_waiting;
    m_waiting = Waiting::Nothing;
    m_context.window.hidePanel(EditorWindow::Panel::Overwrite);
    if (!yes || command == Waiting::Nothing) {
        done();
        return;
    }
    if (command == Waiting::New) {
        NewDict(m_overwritePath, done);
        return;
    }
    // A Save As is for the document it was asked in.
    if (!m_context.document || m_context.document->serial() != m_waitingDocument) {
        done();
        return;
    }
    SaveDictAs(m_overwritePath, done);
}

void FileCommands::dropWaitingSaveAs()
{
    if (m_waiting != Waiting::SaveAs)
        return;
    m_waiting = Waiting::Nothing;
    m_context.window.hidePanel(EditorWindow::Panel::Overwrite);
}

void FileCommands::OpenDictDialog(const CommandQueue::Done &done)
{
    // The page goes into its record first, also when the dialog is then cancelled.
    m_transfer.SaveRecord([this, done](bool written) {
        if (!written) {
            done();
            return;
        }
        const std::optional<QString> path = m_context.dialogs.openFileName(DictionaryFilter, dictFolderPlace(QString()));
        if (!path || path->isEmpty() || !QFileInfo::exists(*path)) {
            done();
            return;
        }
        openPath(*path, done);
    });
}

void FileCommands::OpenDictFile(const QString &path, const CommandQueue::Done &done)
{
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        done();
        return;
    }
    openPath(path, done);
}

std::unique_ptr<EditorDocument> FileCommands::openForEditing(const QString &path, EditorDocument *copyOf)
{
    if (!m_context.password) {
        busyFailure(ErrorReasons::noPassword());
        return nullptr;
    }
    EditorDocument::Failure failure = EditorDocument::Failure::None;
    QString error;
    std::unique_ptr<EditorDocument> document = copyOf
        ? EditorDocument::openCopy(*copyOf, path, *m_context.password, &failure, &error)
        : EditorDocument::open(path, *m_context.password, &failure, &error);
    if (!document)
        busyFailure(ErrorReasons::openFailed(failure, error));
    return document;
}

void FileCommands::openPath(const QString &path, const CommandQueue::Done &done)
{
    m_context.window.setBusy(true);
    openAndSwitch(path, Seed::EmptyRecord, -1);
    done();
}

bool FileCommands::openAndSwitch(const QString &path, Seed seed, qint64 rowid, EditorDocument *copyOf)
{
    std::unique_ptr<EditorDocument> document = openForEditing(path, copyOf);
    if (!document)
        return false;
    const bool seeded = seed == Seed::NewFileRecord ? document->seedNewFile() : document->seedEmptyFile();
    if (!seeded)
        return busyFailure(ErrorReasons::changeFailed(*document));
    const int at = rowid < 0 ? 0 : document->positionOfRowId(rowid);
    switchTo(std::move(document), at < 0 ? 0 : at, copyOf);
    return true;
}

QString FileCommands::copyTemplate(const QString &path)
{
    if (!m_context.password)
        return ErrorReasons::noPassword();
    if (heldElsewhere(path))
        return ErrorReasons::openFailed(EditorDocument::Failure::OpenElsewhere);
    const QString templatePath = m_context.programFolder + QLatin1String(InstallLayout::EmptyTemplate);
    if (!QFileInfo::exists(templatePath))
        return ErrorReasons::templateMissing();
    DictionaryFile emptyTemplate;
    if (!emptyTemplate.Open(templatePath, *m_context.password, DictionaryFile::Order::Editor))
        return ErrorReasons::templateUnusable();
    int errorCode = 0;
    if (!emptyTemplate.CopyTo(path, &errorCode))
        return ErrorReasons::copyFailed(errorCode);
    return QString();
}

void FileCommands::NewDict(const QString &path, const CommandQueue::Done &done)
{
    m_context.window.setBusy(true);
    m_transfer.SaveRecord([this, path, done](bool written) {
        if (!written) {
            m_context.window.setBusy(false);
            done();
            return;
        }
        // The open file itself is closed before the template replaces it; when the copy
        // fails, the file is as it was and opens again.
        QString reopen;
        qint64 reopenRecord = -1;
        if (m_context.document && m_context.document->isFile(path)) {
            reopen = m_context.document->path();
            reopenRecord = m_context.document->pageRowId();
            m_context.document.reset();
            showClosed();
        }
        const QString copyFailure = copyTemplate(path);
        if (!copyFailure.isEmpty()) {
            if (!reopen.isEmpty())
                openAndSwitch(reopen, Seed::EmptyRecord, reopenRecord);
            busyFailure(copyFailure);
            done();
            return;
        }
        openAndSwitch(path, Seed::NewFileRecord, -1);
        done();
    });
}

void FileCommands::SaveDictAs(const QString &path, const CommandQueue::Done &done)
{
    m_context.window.setBusy(true);
    if (m_context.document && m_context.document->isGone()) {
        // Nothing can be written into a file that has gone, but the program still holds
        // it: the copy is made first, and the page goes into the copy.
        if (copyAndSwitch(path))
            m_transfer.SaveRecord([done](bool) { done(); });
        else
            done();
        return;
    }
    m_transfer.SaveRecord([this, path, done](bool written) {
        if (!written || !m_context.document) {
            m_context.window.setBusy(false);
            done();
            return;
        }
        copyAndSwitch(path);
        done();
    });
}

bool FileCommands::copyAndSwitch(const QString &path)
{
    EditorDocument *source = m_context.document.get();
    // The record shown is found again by its row id, which the copy keeps, in the copy's
    // own order.
    const qint64 shown = source->pageHasRecord() ? source->pageRowId() : source->currentRowId();
    if (heldElsewhere(path))
        return busyFailure(ErrorReasons::openFailed(EditorDocument::Failure::OpenElsewhere));
    if (!source->copyTo(path))
        return busyFailure(ErrorReasons::copyFailed(source->lastErrorCode()));
    // The copy holds the open file's records as they are: the record set goes over with them.
    return openAndSwitch(path, Seed::NewFileRecord, shown, source);
}

void FileCommands::switchTo(std::unique_ptr<EditorDocument> document, int position, EditorDocument *copyOf)
{
    // After Save As the page shows the very record it has just been written into, which the
    // copy holds as it is: the page goes on showing it.
    const bool pageShowsIt = copyOf && copyOf->pageHasRecord();
    const EntryFields untouched = pageShowsIt ? copyOf->pageUntouched() : EntryFields();
    // The page's text has gone into the old document's record: what it shows from here on
    // belongs to the new document only once a record of it is loaded.
    document->pageShowsNothing();
    m_context.document = std::move(document);
    m_context.docPath = m_context.document->path();
    if (m_context.recordLeft)
        m_context.recordLeft();
    if (pageShowsIt)
        m_transfer.keepPageOn(position, untouched);
    else
        m_transfer.showRecordAt(position);
    m_context.window.hidePanel(EditorWindow::Panel::Start);
    m_context.window.setStatusPath(m_context.docPath);
    m_context.window.setBusy(false);
    if (!copyOf) {
        m_context.window.setNavigatorEnabled(m_context.document->count() != 1);
        m_context.window.DAKAIZHUANGTAI();
    }
}

void FileCommands::showClosed()
{
    m_context.window.showPanel(EditorWindow::Panel::Start);
    m_context.window.GUANBIZHUANGTAI();
    m_context.window.setStatusPath(QString());
    if (m_context.recordLeft)
        m_context.recordLeft();
}

void FileCommands::closeDocument(std::function<void(bool)> then)
{
    m_transfer.SaveRecord([this, then](bool written) {
        if (!written) {
            then(false);
            return;
        }
        if (m_context.document) {
            m_context.window.showPanel(EditorWindow::Panel::Start);
            m_context.document.reset();
            m_context.window.GUANBIZHUANGTAI();
            if (m_context.recordLeft)
                m_context.recordLeft();
        }
        then(true);
    });
}

void FileCommands::Close(const CommandQueue::Done &done)
{
    closeDocument([this, done](bool closed) {
        if (closed)
            m_context.window.setStatusPath(QString());
        done();
    });
}
