/*
 * Scans the dictionary by position for records with a field equal to the word and builds up the
 * HTML of a small slot. Each match is turned into list lines from its shortened fields and
 * appended to one text, which is shown again in full, so the slot grows match by match. That text
 * stays in store form, and only the copy handed out is converted for display.
 */
#include "MiniLookup.h"

#include "dictfile/DictionaryColumns.h"
#include "text/ListLine.h"
#include "Recordset.h"
#include "text/StoreForm.h"
#include "TextComparison.h"

QString MiniLookup::notFoundText()
{
    return QStringLiteral("没找到");
}

MiniLookup::MiniLookup(Recordset &dictRs)
    : m_dictRs(dictRs)
{
}

QString MiniLookup::shortened(QString field)
{
    // The leading number goes before the brackets are replaced, so no separator stands in front of
    // the first sense: "[1.1]甲[1.2]乙" becomes "甲；乙". Digits within the text itself are lost too.
    field.remove(QStringLiteral("[1.1]"));
    field.remove(QStringLiteral("[1]"));
    field.replace(QLatin1Char('['), QChar(0xFF1B));
    field.remove(QLatin1Char(']'));
    field.remove(QLatin1Char('.'));
    for (char digit = '0'; digit <= '9'; ++digit)
        field.remove(QLatin1Char(digit));
    return field;
}

QString MiniLookup::recordLines(const RecordView &row, const DictionaryColumns &columns)
{
    const bool chineseEntry = row.boolean(columns[EntryRecord::Hanri]);
    const QString jiaming = row.text(columns[EntryRecord::Jiaming]);
    const QString hanzi = row.text(columns[EntryRecord::Hanzi]);

    QString head;
    // A Chinese entry reads （reading）written, a Japanese one reading[written]; the bracketed part
    // is left out when empty.
    if (chineseEntry) {
        if (!jiaming.isEmpty())
            head = QStringLiteral("（") + jiaming + QStringLiteral("）");
        head += hanzi;
    } else {
        head = jiaming;
        if (!hanzi.isEmpty())
            head += QLatin1Char('[') + hanzi + QLatin1Char(']');
    }
    // The head is in the entry's own language, the explanation in the other one.
    const bool headJapanese = !chineseEntry;
    const bool restJapanese = chineseEntry;

    QString lines = AppendHtmlLine(head, QString(), headJapanese, 9);
    const int cixing = columns[EntryRecord::Cixing];
    if (!row.isNull(cixing)) {
        const QString value = row.text(cixing);
        // The outer brackets are added after shortening, which would otherwise replace or strip
        // them. An empty field still goes to AppendHtmlLine, a null one does not.
        const QString text = value.isEmpty() ? QString() : QLatin1Char('[') + shortened(value) + QLatin1Char(']');
        lines += AppendHtmlLine(text, QString(), restJapanese, 6);
    }
    const int jieshi = columns[EntryRecord::Jieshi];
    if (!row.isNull(jieshi))
        lines += AppendHtmlLine(shortened(row.text(jieshi)), QString(), restJapanese, 8);
    return lines;
}

int MiniLookup::run(const QString &word, const std::function<void(const QString &)> &show,
                    const std::function<void()> &pump)
{
    const QString w = StoreForm(word);
    const DictionaryColumns columns(m_dictRs);
    if (pump)
        pump();
    QString result;
    int matches = 0;
    if (columns.complete()) {
        const int count = m_dictRs.RecordCount();
        for (int pos = 0; pos < count && matches < MaxMatches; ++pos) {
            const RecordView row = m_dictRs.At(pos);
            if (!row.isValid())
                break; // the record set changed under the walk: stop with what was found
            if (!TextComparison::equal(row.utf8(columns[EntryRecord::Hanzi]), w)
                && !TextComparison::equal(row.utf8(columns[EntryRecord::Jiaming]), w)
                && !TextComparison::equal(row.utf8(columns[EntryRecord::Jieshi]), w))
                continue;
            result += recordLines(row, columns);
            ++matches;
            show(DisplayForm(result));
            if (pump)
                pump();
        }
    }
    // Incomplete columns also end here, as no record is read then.
    if (matches == 0)
        show(notFoundText());
    return matches;
}
