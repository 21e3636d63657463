#include "WordSource.h"

#include "DrillSettings.h"
#include "LikePattern.h"
#include "TextComparison.h"
#include "text/StoreForm.h"

#include <QSet>
#include <memory>

namespace {

// Appends `utf8` as the notebook compares it, case-folded; most readings and written forms
// are their own folded form.
void appendFolded(QByteArray &to, QByteArrayView utf8)
{
    if (TextComparison::isFoldedUtf8(utf8))
        to.append(utf8);
    else
        to.append(TextComparison::foldedUtf8(utf8));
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
    for (const QString &key : keys) {
        QByteArray folded;
        appendFolded(folded, UnescapeLinkText(key).toUtf8());
        wanted->insert(folded);
    }
    // The key of each entry is made in one buffer, folded as it is made ("|RH" folds to "|rh").
    return [wanted, key = QByteArray()](const RecordView &row, const DictionaryColumns &columns) mutable {
        const int jiaming = columns[EntryRecord::Jiaming];
        if (wanted->isEmpty() || row.isNull(jiaming))
            return false;
        key.resize(0);
        appendFolded(key, row.utf8(jiaming));
        key.append('%');
        appendFolded(key, row.utf8(columns[EntryRecord::Hanzi]));
        key.append("|rh");
        return wanted->contains(key);
    };
}
