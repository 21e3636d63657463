#include "DrillNotebook.h"

#include "install/InstallLayout.h"

bool DrillNotebook::fail(const QString &doing, bool inUse, const QString &reason)
{
    m_failure = inUse ? reason : QStringLiteral("生词本 %1 %2：%3").arg(m_connection.fileName(), doing, reason);
    return false;
}

bool DrillNotebook::open(const QString &installRoot)
{
    m_installRoot = installRoot;
    return openFile(QStringLiteral("无法打开"));
}

// Opens the notebook's file; `doing` names what could not be done when it cannot be opened
// ("无法写入" for a change).
bool DrillNotebook::openFile(const QString &doing)
{
    m_failure.clear();
    const QString path = InstallLayout::subFolder(m_installRoot, InstallLayout::DataFolder)
        + QLatin1String(InstallLayout::NotebookDatabase);
    if (m_connection.open(path))
        return true;
    using Failure = NotebookConnection::Failure;
    if (m_connection.failure() == Failure::Missing) {
        m_failure = m_connection.failureReason();
        return false;
    }
    return fail(doing, m_connection.failure() == Failure::InUse, m_connection.failureReason());
}

// The file under the notebook's name now: opened anew, so a file that was put in place,
// replaced or removed since is seen as it is.
bool DrillNotebook::reopen(const QString &doing)
{
    return !m_installRoot.isEmpty() && openFile(doing);
}

DrillNotebook::Lookup DrillNotebook::find(const QString &key)
{
    const QString doing = QStringLiteral("无法读取");
    if (!reopen(doing))
        return Lookup::Failed;
    NotebookTable &table = m_connection.table();
    const Lookup found = table.lookUp(key);
    if (found == Lookup::Failed)
        fail(doing, table.failedInUse(), table.failureReason());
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
    const QString doing = QStringLiteral("无法写入");
    if (!reopen(doing))
        return Change::Failed;
    NotebookTable &table = m_connection.table();
    const Change change = adding ? table.add(key) : table.remove(key);
    if (change == Change::Failed)
        fail(doing, table.failedInUse(), table.failureReason());
    return change;
}
