/*
 * Exports the notebook as a copy of its database file and imports keys from another such file. An
 * export to a new path runs at once; for an existing file, exportNotebook() shows a question whose
 * link carries a token, and exportConfirmed() later trades that token for the path. Both end in
 * exportTo(). An import reads the keys of the chosen file first, then hands them one by one to the
 * notebook, collecting the new page rows so the page changes once.
 */
#include "NotebookTransfer.h"

#include "Database.h"
#include "DatabaseCopy.h"
#include "outside/FileDialogs.h"
#include "Notebook.h"
#include "NotebookConnection.h"
#include "NotebookTable.h"
#include "pages/PageFrame.h"
#include "Recordset.h"

#include <QFileInfo>

namespace {

const QString Filter() { return QStringLiteral("*.NWB"); }
const QString Attention() { return QStringLiteral("注意："); }
const QString Error() { return QStringLiteral("错误"); }

// Another program's lock outlasted the wait: said as such, so the user knows a later try
// may work, rather than as a cancel or an error of the file.
QString inUseText(const QString &what)
{
    return what + NotebookTable::inUseReason() + QStringLiteral("。");
}

} // namespace

NotebookTransfer::NotebookTransfer(PageFrame &frame, FileDialogs &dialogs, Notebook &notebook,
                                   NotebookConnection &connection)
    : m_frame(frame)
    , m_dialogs(dialogs)
    , m_notebook(notebook)
    , m_connection(connection)
{
}

QString NotebookTransfer::confirmCommand(const QString &token)
{
    return QLatin1String("DAOCHUSHENGCIBEN-") + token;
}

QString NotebookTransfer::exportFailureText()
{
    return QStringLiteral("导出生词本任务已经被您取消，或者遇到了错误。");
}

QString NotebookTransfer::diskFullText()
{
    return QStringLiteral("磁盘已满，生词本没有导出。请腾出磁盘空间后再试。");
}

QString NotebookTransfer::importFailureText()
{
    return QStringLiteral("导入生词本任务已经被您取消，或者遇到了错误。");
}

void NotebookTransfer::showExportFailure()
{
    m_frame.ShowMessagePage(Attention(), exportFailureText());
}

void NotebookTransfer::showImportFailure()
{
    m_frame.ShowMessagePage(Attention(), importFailureText());
}

// True means nothing is left to say, not that a copy was made: the refusals and failures that have
// their own message return true as well. False asks the caller to show the general failure text.
bool NotebookTransfer::exportTo(const QString &path)
{
    // Opened here as well as in exportNotebook(), because a confirmed export arrives later, when
    // the connection may no longer be open.
    if (!m_notebook.openOrSay())
        return true; // said why
    Database &db = m_connection.db();
    if (DatabaseCopy::isSameFile(db, path)) {
        m_frame.ShowMessagePage(Attention(), QStringLiteral("不能把生词本导出到它自己的文件上，请另选一个文件。"));
        return true; // refused with its own message
    }
    int code = 0;
    if (DatabaseCopy::copyTo(db, path, nullptr, &code))
        return true;
    if (Database::failureOf(code) == Database::Failure::InUse) {
        m_frame.ShowMessagePage(Error(), inUseText(QStringLiteral("生词本无法导出：")));
        return true; // said with its own message
    }
    if (!Database::isDiskFull(code))
        return false;
    m_frame.ShowMessagePage(Attention(), diskFullText());
    return true; // said with its own message
}

void NotebookTransfer::exportNotebook()
{
    // Starting a new export drops the paths still waiting for an answer, so an older confirmation
    // link ends in the failure message.
    m_tokens.clear();
    if (!m_notebook.openOrSay())
        return;
    const std::optional<QString> path = m_dialogs.saveFileName(Filter());
    if (!path || path->isEmpty())
        return; // cancelled: nothing to say
    // The notebook's own file skips the question, since exportTo() refuses it anyway and asking
    // about overwriting would mislead.
    if (QFileInfo::exists(*path) && !DatabaseCopy::isSameFile(m_connection.db(), *path)) {
        m_frame.ShowConfirmPage(QStringLiteral("问题"), QStringLiteral("文件已经存在，是否覆盖？"),
                                confirmCommand(m_tokens.issue(*path)));
        return;
    }
    if (!exportTo(*path))
        showExportFailure();
}

void NotebookTransfer::exportConfirmed(const QString &token)
{
    const std::optional<QString> path = m_tokens.take(token);
    // A token without a path stops before exportTo(), so nothing is written.
    if (!path || !exportTo(*path))
        showExportFailure();
}

void NotebookTransfer::importNotebook()
{
    if (!m_notebook.openOrSay())
        return;
    const std::optional<QString> path = m_dialogs.openFileName(Filter());
    if (!path || path->isEmpty())
        return; // cancelled: nothing to say
    // isFile() also turns away a folder, not just a name that is gone.
    if (!QFileInfo(*path).isFile()) {
        m_frame.ShowMessagePage(QStringLiteral("错误"), QStringLiteral("文件已不存在，请检查路径重试。"));
        return;
    }
    Database file;
    Recordset rows;
    NotebookTable fileRows(file, rows);
    // These are local objects over the chosen file, which is opened read-only; the notebook's own
    // connection and record set are not involved.
    if (!file.open(*path, Database::OpenMode::ReadOnly) || !fileRows.open()) {
        showImportFailure();
        return;
    }
    const QStringList keys = fileRows.keys();
    QString shownRows;
    int refused = 0;
    bool failed = false;
    // A malformed key is counted and passed over, but the first failed write ends the loop, and
    // the keys after it are not tried.
    for (qsizetype pos = 0; pos < keys.size() && !failed; ++pos) {
        switch (m_notebook.importKey(keys.at(pos), shownRows)) {
        case Notebook::ImportResult::Refused:
            ++refused;
            break;
        case Notebook::ImportResult::Failed:
            failed = true; // the keys imported so far stay
            break;
        case Notebook::ImportResult::Added:
        case Notebook::ImportResult::Present:
            break;
        }
    }
    rows.Close();
    file.close();
    // Done after a failure too, so the keys already added appear, and before the messages below,
    // which would put another page in front.
    m_notebook.appendToShownPage(shownRows);
    // The lock can show up in two places: in the table when a look-up or write failed, or in the
    // connection when the notebook could not be opened or was refused during a wait. A failure
    // takes precedence over the count of refused keys, and an import with neither shows no
    // message.
    if (failed && (m_connection.table().failedInUse() || m_connection.failure() == NotebookConnection::Failure::InUse))
        m_frame.ShowMessagePage(Error(), inUseText(QStringLiteral("生词本无法写入：")));
    else if (failed)
        showImportFailure();
    else if (refused > 0)
        m_frame.ShowMessagePage(Attention(), QStringLiteral("文件中有 %1 个格式不正确的条目没有导入，其余条目已经导入。")
                                                 .arg(refused));
}
