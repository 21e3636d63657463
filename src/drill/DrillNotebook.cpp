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
    m_rows.Close();
    m_db.close();
    m_failure.clear();
    const QString path = InstallLayout::subFolder(installRoot, InstallLayout::DataFolder)
        + QLatin1String(InstallLayout::NotebookDatabase);
    if (!QFileInfo(path).isFile())
        return fail(QStringLiteral("找不到生词本 NEWWORD.MDB"));
    if (!m_db.open(path) || !m_table.open()) {
        m_rows.Close();
        m_db.close();
        return fail(QStringLiteral("生词本 NEWWORD.MDB 无法打开"));
    }
    return true;
}

// The file under the notebook's name now: opened anew, so a file that was put in place,
// replaced or removed since is seen as it is.
bool DrillNotebook::reopen()
{
    return !m_installRoot.isEmpty() && open(m_installRoot);
}

DrillNotebook::Lookup DrillNotebook::find(const QString &key)
{
    if (!reopen())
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
    if (!reopen())
        return Change::Failed;
    const Change change = adding ? m_table.add(key) : m_table.remove(key);
    if (change == Change::Failed)
        fail(QStringLiteral("生词本 NEWWORD.MDB 无法写入：") + m_table.failureReason());
    return change;
}
