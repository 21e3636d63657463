#include "TextFiles.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace {

std::optional<QByteArray> readAllBytes(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("Cannot open %1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = QStringLiteral("Cannot read %1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    return bytes;
}

} // namespace

QString DecodeGbk(const QByteArray &bytes)
{
    QStringDecoder decoder("GBK");
    return decoder.decode(bytes);
}

QString ReadTemplateFile(const QString &path)
{
    const auto bytes = readAllBytes(path, nullptr);
    return bytes ? DecodeGbk(*bytes) : QString();
}

std::optional<QString> ReadTextFile(const QString &path, TextEncoding encoding, QString *error)
{
    const auto bytes = readAllBytes(path, error);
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
    // a buffered QSaveFile would commit the truncated file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)
        || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

bool WriteTextFile(const QString &path, const QString &text, QString *error)
{
    return WriteFileAtomically(path, text.toUtf8() + QByteArrayLiteral("\r\n"), error);
}
