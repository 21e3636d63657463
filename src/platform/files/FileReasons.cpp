#include "FileReasons.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace FileReasons {

QString notRegularFile(const QString &path)
{
    return QStringLiteral("%1 不是普通文件").arg(path);
}

QString writeFailure(const QString &path, int code)
{
    if (code == ENOSPC || code == EDQUOT)
        return QStringLiteral("磁盘已满，文件 %1 无法写入").arg(path);
    const QString folder = QFileInfo(path).absolutePath();
    const QByteArray folderName = QFile::encodeName(folder);
    if (::access(folderName.constData(), F_OK) != 0)
        return QStringLiteral("文件夹 %1 不存在").arg(folder);
    // A read-only file system says no here too.
    if (::access(folderName.constData(), W_OK) != 0)
        return QStringLiteral("文件夹 %1 不允许写入").arg(folder);
    // A link at the name is replaced whatever it leads to: only a file there has modes.
    const QByteArray fileName = QFile::encodeName(path);
    struct stat info;
    if (::lstat(fileName.constData(), &info) == 0 && S_ISREG(info.st_mode)
        && ::access(fileName.constData(), W_OK) != 0)
        return QStringLiteral("文件 %1 不允许写入").arg(path);
    return QStringLiteral("文件 %1 无法写入").arg(path);
}

} // namespace FileReasons
