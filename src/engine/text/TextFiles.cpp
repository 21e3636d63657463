#include "TextFiles.h"

#include "RegularFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include <cerrno>
#include <unistd.h>

namespace {

// Why `path` could not be written (`code`: the system's error number of the step that failed,
// 0 when it is not known).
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
    const QByteArray fileName = QFile::encodeName(path);
    if (::access(fileName.constData(), F_OK) == 0 && ::access(fileName.constData(), W_OK) != 0)
        return QStringLiteral("文件 %1 不允许写入").arg(path);
    return QStringLiteral("文件 %1 无法写入").arg(path);
}

} // namespace

QString DecodeGbk(const QByteArray &bytes)
{
    QStringDecoder decoder("GBK");
    return decoder.decode(bytes);
}

QString ReadTemplateFile(const QString &path)
{
    const auto bytes = ReadRegularFile(path);
    return bytes ? DecodeGbk(*bytes) : QString();
}

std::optional<QString> ReadTextFile(const QString &path, TextEncoding encoding, QString *error)
{
    const auto bytes = ReadRegularFile(path, error);
    if (!bytes)
        return std::nullopt;
    if (encoding == TextEncoding::Gbk)
        return DecodeGbk(*bytes);
    // A byte-order mark is a character like any other here: kept, so the text is the
    // file's bytes (fromUtf8 would drop one at the start).
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return QString(utf8.decode(*bytes));
}

bool WriteFileAtomically(const QString &path, const QByteArray &bytes, QString *error)
{
    // Unbuffered, so a short write (full disk, file-size limit) shows in write()'s count;
    // a buffered QSaveFile would commit the truncated file. The error number is taken right
    // after the step that failed.
    QSaveFile file(path);
    errno = 0;
    bool written = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    if (written) {
        errno = 0;
        written = file.write(bytes) == bytes.size();
    }
    if (written) {
        errno = 0;
        written = file.commit();
    }
    if (!written) {
        const int code = errno;
        if (error)
            *error = writeFailure(path, code);
        return false;
    }
    return true;
}

bool WriteTextFile(const QString &path, const QString &text, QString *error)
{
    return WriteFileAtomically(path, text.toUtf8() + QByteArrayLiteral("\r\n"), error);
}
