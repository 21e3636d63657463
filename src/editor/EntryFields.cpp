#include "EntryFields.h"

#include <algorithm>

QString EntryFields::key(int index)
{
    return QLatin1Char('T') + QString::number(index + 1);
}

QString EntryFields::label(EntryRecord::Field field, bool chineseToJapanese)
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
    case EntryRecord::Hanri:
    case EntryRecord::FieldCount: break;
    }
    return QString();
}

EntryRecord EntryFields::typed() const
{
    EntryRecord record;
    for (int i = 0; i < RecordFields; ++i)
        record.text(EntryRecord::Field(i)) = texts[size_t(i)];
    return record;
}

EntryFields EntryFields::shown(const EntryRecord &stored, const QString &search)
{
    const EntryRecord display = stored.toDisplayForm();
    EntryFields fields;
    for (int i = 0; i < RecordFields; ++i)
        fields.texts[size_t(i)] = display.text(EntryRecord::Field(i));
    fields.search() = search;
    return fields;
}

bool EntryFields::sameRecordTexts(const EntryFields &other) const
{
    return std::equal(texts.cbegin(), texts.cbegin() + RecordFields, other.texts.cbegin());
}
