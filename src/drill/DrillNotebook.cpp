#include "DrillNotebook.h"

#include "install/InstallLayout.h"

#include <QFileInfo>

DrillNotebook::DrillNotebook()
    : m_table(m_db, m_rows)
{
}

bool DrillNotebook::fail(const QString &failure)
{
    m_failure = failure;
    return false;
}

bool DrillNotebook::open(const QString &installRoot)
{
    m_installRoot = installRoot;
    return openFile(QStringLiteral("无法打开"));
}

// Opens the notebook's file; `doing` names what could not be done when it cannot be opened
// ("无法写入" for a change). A file that another program holds longer than the lock wait is
// in use, as a change that waits too long is, not broken.
bool DrillNotebook::openFile(const QString &doing)
{
    m_rows.Close();
    m_db.close();
    m_failure.clear();
    const QString path = InstallLayout::subFolder(m_installRoot, InstallLayout::DataFolder)
        + QLatin1String(InstallLayout::NotebookDatabase);
    if (!QFileInfo(path).isFile())
        return fail(QStringLiteral("找不到生词本 NEWWORD.MDB"));
    QString reason;
    if (!m_db.open(path))
        reason = NotebookTable::failureReasonOf(m_db.lastErrorCode());
    else if (!m_table.open())
        reason = m_table.failureReason();
    else
        return true;
    m_rows.Close();
    m_db.close();
    return fail(QStringLiteral("生词本 NEWWORD.MDB %1：%2").arg(doing, reason));
}

// The file under the notebook's name now: opened anew, so a file that was put in place,
// replaced or removed since is seen as it is.
bool DrillNotebook::reopen(const QString &doing)
{
    return !m_installRoot.isEmpty() && openFile(doing);
}

DrillNotebook::Lookup DrillNotebook::find(const QString &key)
{
    if (!reopen(QStringLiteral("无法读取")))
        return Lookup::Failed;
    const Lookup found = m_table.lookUp(key);
    if (found == Lookup::Failed)
        fail(QStringLiteral("生词本 NEWWORD.MDB 无法读取：") + m_table.failureReason());
    return found;
}

DrillNotebook::Change DrillNotebook::add(const QString &key)
{
    return change(key, true);
}

DrillNotebook::Change DrillNotebook::remove(const QString &key)
{
    return change(key, false);
}

// The look-up and the write are one transaction of the table, so a key the dictionary program
// added or deleted a moment ago counts as it is now.
DrillNotebook::Change DrillNotebook::change(const QString &key, bool adding)
{
    if (!reopen(QStringLiteral("无法写入")))
        return Change::Failed;
    const Change change = adding ? m_table.add(key) : m_table.remove(key);
    if (change == Change::Failed)
        fail(QStringLiteral("生词本 NEWWORD.MDB 无法写入：") + m_table.failureReason());
    return change;
}
