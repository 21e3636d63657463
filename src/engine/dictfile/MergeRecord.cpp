#include "MergeRecord.h"

#include "text/TextFiles.h"

namespace {

const QLatin1String EndMarker("[END]");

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
    file.signature = text->left(end);
    file.merged = MergedFileIdentity::fromText(text->mid(end + EndMarker.size()));
    return file;
}

bool MergeRecord::write(const QString &path, const QString &signature,
                          const std::optional<MergedFileIdentity> &merged, QString *error)
{
    QString text = signature + EndMarker;
    if (merged)
        text += QStringLiteral("\r\n") + merged->toText();
    return WriteTextFile(path, text, error);
}
