#include "TextFiles.h"

#include "InPlaceWrite.h"
#include "RegularFile.h"

#include <QStringDecoder>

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

bool WriteFileAtomically(const QString &path, const QByteArray &bytes, QString *error, LinkAtName link)
{
    return WriteFileInPlace(link == LinkAtName::Follow ? LinkedName(path) : path, bytes, error);
}

bool WriteTextFile(const QString &path, const QString &text, QString *error, LinkAtName link)
{
    return WriteFileAtomically(path, text.toUtf8() + QByteArrayLiteral("\r\n"), error, link);
}
