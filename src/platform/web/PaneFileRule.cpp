#include "PaneFileRule.h"

#include <QFileInfo>

bool PaneFileRule::allows(const QUrl &url, const QString &folder)
{
    return url.isLocalFile() && allowsPath(url.toLocalFile(), folder);
}

bool PaneFileRule::allowsPath(const QString &path, const QString &folder)
{
    if (path.isEmpty() || folder.isEmpty())
        return false;
    // canonicalFilePath() resolves links and ".." with lstat and readlink; it opens nothing.
    const QString root = QFileInfo(folder).canonicalFilePath();
    const QString file = QFileInfo(path).canonicalFilePath();
    if (root.isEmpty() || file.isEmpty())
        return false;
    if (!file.startsWith(root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/')))
        return false;
    // The resolved path holds no link any more: this is the type of the file itself.
    const QFileInfo target(file);
    return target.isFile() && !target.isSymLink();
}
