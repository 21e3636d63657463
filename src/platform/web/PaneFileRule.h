#pragma once

#include <QString>
#include <QUrl>

// Which files a pane may load: regular files inside the installation folder, nothing else.
// A FIFO, a device, a folder, a file outside the folder (also by a symbolic link or "..")
// is refused from its type and place alone: the check resolves the path and looks at what
// it names (lstat/stat), and never opens it.
class PaneFileRule
{
public:
    static bool allows(const QUrl &url, const QString &folder);
    static bool allowsPath(const QString &path, const QString &folder);
};
