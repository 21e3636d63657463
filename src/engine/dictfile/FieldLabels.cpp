/*
 * Chooses a label by field and, for the reading and the tone, also by direction. Both reading
 * fields share one case, so code that groups fields by label, as the merge check does, puts them
 * together.
 */
#include "FieldLabels.h"

namespace FieldLabels {

QString of(EntryRecord::Field field, bool chineseToJapanese)
{
    switch (field) {
    case EntryRecord::Jiaming:
    case EntryRecord::JiamingB: return chineseToJapanese ? QStringLiteral("拼音") : QStringLiteral("读音");
    case EntryRecord::Yindiao: return chineseToJapanese ? QStringLiteral("声调") : QStringLiteral("音调");
    case EntryRecord::Hanzi: return QStringLiteral("汉字");
    case EntryRecord::Cixing: return QStringLiteral("词性");
    case EntryRecord::Jieshi: return QStringLiteral("释义");
    case EntryRecord::Liju: return QStringLiteral("例句");
    case EntryRecord::Lijujieshi: return QStringLiteral("译文");
    case EntryRecord::Fenlei: return QStringLiteral("分类");
    case EntryRecord::Ziliao: return QStringLiteral("补充");
    // Named instead of a default, so a compiler can warn when a new field lacks a label.
    case EntryRecord::Hanri:
    case EntryRecord::FieldCount: break;
    }
    return QString();
}

} // namespace FieldLabels
