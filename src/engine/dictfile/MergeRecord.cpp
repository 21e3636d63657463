#include "MergeRecord.h"

#include "text/TextFiles.h"

namespace {

const QLatin1String EndMarker("[END]");

// The signature holds file names, and a file may be named with "[END]" in it. It is stored
// with "%" and "[" written as "%25" and "%5B", so nothing before the marker can be taken for
// it. Reading undoes exactly these two; any other "%" stays as it is, so a file written
// before names were stored this way reads as it was written (unless a name held "%25" or
// "%5B": that set is merged once more).
QString escaped(QString signature)
{
    return signature.replace(QLatin1Char('%'), QLatin1String("%25")).replace(QLatin1Char('['), QLatin1String("%5B"));
}

QString unescaped(QStringView stored)
{
    QString signature;
    signature.reserve(stored.size());
    for (qsizetype i = 0; i < stored.size(); ++i) {
        if (stored[i] == QLatin1Char('%')) {
            const QStringView code = stored.mid(i + 1, 2);
            if (code == QLatin1String("25") || code == QLatin1String("5B")) {
                signature += code == QLatin1String("25") ? QLatin1Char('%') : QLatin1Char('[');
                i += 2;
                continue;
            }
        }
        signature += stored[i];
    }
    return signature;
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
    file.signature = unescaped(QStringView(*text).left(end));
    file.merged = MergedFileIdentity::fromText(text->mid(end + EndMarker.size()));
    return file;
}

bool MergeRecord::write(const QString &path, const QString &signature,
                          const std::optional<MergedFileIdentity> &merged, QString *error)
{
    QString text = escaped(signature) + EndMarker;
    if (merged)
        text += QStringLiteral("\r\n") + merged->toText();
    return WriteTextFile(path, text, error);
}
