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

// The rows of the file under the notebook's name now: opened anew, so a file that was put
// in place, replaced or removed since is seen as it is.
bool DrillNotebook::reread()
{
    return !m_installRoot.isEmpty() && open(m_installRoot);
}

DrillNotebook::Lookup DrillNotebook::find(const QString &key)
{
    if (!reread())
        return Lookup::Failed;
    return m_table.find(key) ? Lookup::Present : Lookup::Absent;
}

DrillNotebook::Change DrillNotebook::add(const QString &key)
{
    return change(key, true);
}

DrillNotebook::Change DrillNotebook::remove(const QString &key)
{
    return change(key, false);
}

DrillNotebook::Change DrillNotebook::change(const QString &key, bool adding)
{
    const Lookup found = find(key);
    if (found == Lookup::Failed)
        return Change::Failed;
    if ((found == Lookup::Present) == adding)
        return Change::Unchanged;
    if (!(adding ? m_table.add(key) : m_table.deleteCurrent())) {
        fail(QStringLiteral("生词本 NEWWORD.MDB 无法写入"));
        return Change::Failed;
    }
    return Change::Done;
}
