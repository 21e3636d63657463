#include "NotebookConnection.h"

#include "NotebookLockWait.h"

#include <QFileInfo>

NotebookConnection::NotebookConnection()
    : m_table(m_db, m_rows)
{
    m_db.setLockWait(NotebookLockWait());
}

bool NotebookConnection::refusedWhileWaiting()
{
    if (!m_db.isWaitingForLock())
        return false;
    m_failure = Failure::InUse;
    m_reason = NotebookTable::inUseReason();
    return true;
}

bool NotebookConnection::fail(Failure failure, const QString &reason)
{
    close();
    m_failure = failure;
    m_reason = reason;
    return false;
}

bool NotebookConnection::open(const QString &path)
{
    if (refusedWhileWaiting())
        return false;
    close();
    m_path = path;
    m_failure = Failure::None;
    m_reason.clear();
    // A FIFO or a folder under the name is there, but no file: the file layer refuses it.
    if (!QFileInfo::exists(path))
        return fail(Failure::Missing, QStringLiteral("找不到生词本 %1").arg(fileName()));
    if (!m_db.open(path)) {
        const int code = m_db.lastErrorCode();
        const bool inUse = Database::failureOf(code) == Database::Failure::InUse;
        return fail(inUse ? Failure::InUse : Failure::Unusable,
                    reasonOf(code, NotebookTable::failureReasonOf(code)));
    }
    if (!m_table.open())
        return fail(m_table.failedInUse() ? Failure::InUse : Failure::Unusable,
                    reasonOf(m_db.lastErrorCode(), m_table.failureReason()));
    // A use refused while this open waited for the lock was no failure of this open.
    m_failure = Failure::None;
    m_reason.clear();
    return true;
}

QString NotebookConnection::reasonOf(int errorCode, const QString &reason) const
{
    // The file that is no regular file (the notebook, or its journal beside it) is named. The
    // database sees the end of a link the notebook's name may be; the notebook itself is named
    // as the user knows it.
    const bool notRegular = Database::failureOf(errorCode) == Database::Failure::NotRegularFile;
    if (!notRegular || m_db.notRegularFile().isEmpty())
        return reason;
    const QFileInfo refused(m_db.notRegularFile());
    const bool isTheNotebook = refused.canonicalFilePath() == QFileInfo(m_path).canonicalFilePath();
    return QStringLiteral("%1 不是普通文件").arg(isTheNotebook ? fileName() : refused.fileName());
}

bool NotebookConnection::ensureOpen()
{
    if (refusedWhileWaiting())
        return false;
    if (isOpen())
        return true;
    if (m_path.isEmpty())
        return fail(Failure::Missing, QStringLiteral("找不到生词本"));
    return open(m_path);
}

bool NotebookConnection::isOpen() const
{
    return m_db.isOpen() && m_table.isOpen();
}

void NotebookConnection::close()
{
    m_rows.Close();
    m_db.close();
}

QString NotebookConnection::fileName() const
{
    return QFileInfo(m_path).fileName();
}
