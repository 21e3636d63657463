#include "WordSource.h"

#include "DrillSettings.h"
#include "LikePattern.h"

#include <memory>

DictionaryFile::RecordFilter WordSourceFilter(const QString &source)
{
    if (source == DrillSettings::AllWords)
        return {};
    const auto pattern = std::make_shared<const LikePattern>(QString(QLatin1Char('*') + source + QLatin1Char('*')));
    return [pattern](const RecordView &row, const DictionaryColumns &columns) {
        const int fenlei = columns[EntryRecord::Fenlei];
        return !row.isNull(fenlei) && pattern->matches(row.utf8(fenlei));
    };
}
