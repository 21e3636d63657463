/*
 * Resolves the folder and the named file to canonical paths and compares those, so links and ".."
 * are already followed when the result is judged inside or outside.
 */
#include "InstalledFile.h"

#include <QFileInfo>

InstalledFile::InstalledFile(const QString &folder, const QString &name)
{
    QString relative = name;
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (relative.startsWith(QLatin1Char('/')))
        relative.remove(0, 1);
    const QString root = QFileInfo(folder).canonicalFilePath();
    if (root.isEmpty() || relative.isEmpty())
        return;
    // Resolves "..", "." and every link on the way; empty when nothing is there.
    const QString found = QFileInfo(root + QLatin1Char('/') + relative).canonicalFilePath();
    // The closing slash makes the prefix test stop at a folder boundary: "/opt/app2/run" does not
    // count as inside "/opt/app".
    const QString inside = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
    if (found.isEmpty())
        return;
    if (found == root || found.startsWith(inside))
        m_path = found;
    else
        m_outside = true;
}

bool InstalledFile::isExecutableFile() const
{
    const QFileInfo file(m_path);
    return exists() && file.isFile() && file.isExecutable();
}
