#include "InstallLayout.h"

#include <QCoreApplication>

namespace InstallLayout {

static QString withSeparator(QString folder)
{
    if (!folder.endsWith(QLatin1Char(PathSep)))
        folder += QLatin1Char(PathSep);
    return folder;
}

QString appFolder()
{
    return withSeparator(QCoreApplication::applicationDirPath());
}

QString subFolder(const QString &folder, const char *name)
{
    return withSeparator(folder) + QLatin1String(name) + QLatin1Char(PathSep);
}

QString installRootFrom(const QString &programFolder)
{
    return withSeparator(programFolder) + QLatin1String("..") + QLatin1Char(PathSep);
}

} // namespace InstallLayout
