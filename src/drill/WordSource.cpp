#include "WordSource.h"

#include "DrillSettings.h"
#include "LikePattern.h"
#include "TextComparison.h"
#include "text/StoreForm.h"

#include <QSet>
#include <memory>

namespace {

QByteArray foldedKey(QByteArray utf8)
{
    return TextComparison::isFoldedUtf8(utf8) ? utf8 : TextComparison::foldedUtf8(utf8);
}

} // namespace

DictionaryFile::RecordFilter WordSourceFilter(const QString &source, const QStringList &notebookKeys)
{
    if (source == DrillSettings::AllWords)
        return {};
    if (source == DrillSettings::NotebookWords)
        return NotebookWordFilter(notebookKeys);
    const auto pattern = std::make_shared<const LikePattern>(QString(QLatin1Char('*') + source + QLatin1Char('*')));
    return [pattern](const RecordView &row, const DictionaryColumns &columns) {
        const int fenlei = columns[EntryRecord::Fenlei];
        return !row.isNull(fenlei) && pattern->matches(row.utf8(fenlei));
    };
}

DictionaryFile::RecordFilter NotebookWordFilter(const QStringList &keys)
{
    auto wanted = std::make_shared<QSet<QByteArray>>();
    wanted->reserve(keys.size());
    for (const QString &key : keys)
        wanted->insert(foldedKey(UnescapeLinkText(key).toUtf8()));
    return [wanted, key = QByteArray()](const RecordView &row, const DictionaryColumns &columns) mutable {
        const int jiaming = columns[EntryRecord::Jiaming];
        if (wanted->isEmpty() || row.isNull(jiaming))
            return false;
        key.clear();
        key.append(row.utf8(jiaming)).append('%').append(row.utf8(columns[EntryRecord::Hanzi])).append("|RH");
        return wanted->contains(foldedKey(key));
    };
}
