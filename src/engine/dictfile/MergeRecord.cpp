#include "MergeRecord.h"

#include "FileNames.h"
#include "text/TextFiles.h"

#include <QCryptographicHash>
#include <QStringList>

namespace {

const QLatin1String EndMarker("[END]");
const QLatin1String CheckLead("check:");

// The signature holds file names, and a file may be named with "[END]" in it, or with bytes
// that are not UTF-8. It is stored with "%" and "[" written as "%25" and "%5B", and each such
// byte (a stand-in character in the signature) as "%" and its two hexadecimal digits (80 to
// FF), so nothing before the marker can be taken for it and the file is UTF-8. Reading undoes
// exactly these; any other "%" stays as it is, so a file written before names were stored
// this way reads as it was written (unless a name held what now stands for a character:
// that set is merged once more).
QString escaped(const QString &signature)
{
    QString stored;
    stored.reserve(signature.size());
    for (const QChar c : signature) {
        const int byte = ByteStoodInFor(c);
        if (byte >= 0)
            stored += QLatin1Char('%') + QString::number(byte, 16).toUpper();
        else if (c == QLatin1Char('%'))
            stored += QLatin1String("%25");
        else if (c == QLatin1Char('['))
            stored += QLatin1String("%5B");
        else
            stored += c;
    }
    return stored;
}

// The byte that two hexadecimal digits give as escaped() writes them (upper case); -1 for any
// other text.
int storedByte(QStringView code)
{
    const auto value = [](QChar digit) {
        const char16_t c = digit.unicode();
        return c >= '0' && c <= '9' ? int(c - '0') : c >= 'A' && c <= 'F' ? int(c - 'A' + 10) : -1;
    };
    if (code.size() != 2 || value(code[0]) < 0 || value(code[1]) < 0)
        return -1;
    return value(code[0]) * 16 + value(code[1]);
}

QString unescaped(QStringView stored)
{
    QString signature;
    signature.reserve(stored.size());
    for (qsizetype i = 0; i < stored.size(); ++i) {
        if (stored[i] == QLatin1Char('%')) {
            const QStringView code = stored.mid(i + 1, 2);
            const int byte = storedByte(code);
            if (code == QLatin1String("25") || code == QLatin1String("5B")) {
                signature += code == QLatin1String("25") ? QLatin1Char('%') : QLatin1Char('[');
                i += 2;
                continue;
            }
            if (byte >= 0x80) {
                signature += StandInForByte(uchar(byte));
                i += 2;
                continue;
            }
        }
        signature += stored[i];
    }
    return signature;
}

// The check sum of the signature as stored.
QString checkSum(QStringView stored)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(stored.toUtf8(), QCryptographicHash::Sha256).toHex().left(16));
}

} // namespace

MergeRecord MergeRecord::read(const QString &path)
{
    MergeRecord file;
    const std::optional<QString> text = ReadTextFile(path);
    if (!text)
        return file;
    const qsizetype end = text->indexOf(EndMarker);
    if (end < 0)
        return file;
    const QStringView stored = QStringView(*text).left(end);
    file.signature = unescaped(stored);
    std::optional<QString> sum;
    const QStringList lines = text->mid(end + EndMarker.size()).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(CheckLead))
            sum = trimmed.mid(CheckLead.size()).trimmed();
        else if (!file.merged)
            file.merged = MergedFileIdentity::fromText(trimmed);
    }
    file.intact = sum ? *sum == checkSum(stored) : file.merged || stored.isEmpty();
    return file;
}

bool MergeRecord::write(const QString &path, const QString &signature,
                          const std::optional<MergedFileIdentity> &merged, QString *error)
{
    const QString stored = escaped(signature);
    QString text = stored + EndMarker;
    if (merged)
        text += QStringLiteral("\r\n") + merged->toText();
    text += QStringLiteral("\r\n") + CheckLead + QLatin1Char(' ') + checkSum(stored);
    return WriteTextFile(path, text, error);
}
