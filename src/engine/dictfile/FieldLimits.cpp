/*
 * Reads the length limits out of the table's CREATE statement and measures records against them. A
 * limit of 0 means none was found, so a table that cannot be read restricts nothing.
 */
#include "FieldLimits.h"

#include "Database.h"

#include <QRegularExpression>

namespace {

// SQLite's length() of a text: its characters (code points), not UTF-16 units.
int characters(const QString &text)
{
    int count = 0;
    for (auto it = text.cbegin(); it != text.cend(); ++it) {
        // A surrogate pair is one character to SQLite, so the second half is skipped; a lone
        // surrogate still counts as one.
        if (it->isHighSurrogate() && it + 1 != text.cend() && (it + 1)->isLowSurrogate())
            ++it;
        ++count;
    }
    return count;
}

} // namespace

FieldLimits FieldLimits::of(Database &db, const QString &schema)
{
    FieldLimits limits;
    // The statement is only read here, never run: a field's limit is a number after its name.
    const QString created = db.scalar(QStringLiteral("SELECT sql FROM ") + schema
                                          + QStringLiteral(".sqlite_schema WHERE type = 'table' AND name = 'zhubiao' COLLATE NOCASE"))
                                .toString();
    // From `length("hanzi") <= 50` this captures hanzi and 50. Nine digits at most keep the number
    // within an int.
    static const QRegularExpression check(
        QStringLiteral("length\\s*\\(\\s*[\"`\\[]?(\\w+)[\"`\\]]?\\s*\\)\\s*<=\\s*(\\d{1,9})"));
    for (auto match = check.globalMatch(created); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        for (int f = 0; f < EntryRecord::Hanri; ++f) {
            const auto field = EntryRecord::Field(f);
            if (EntryRecord::fieldName(field).compare(found.captured(1), Qt::CaseInsensitive) == 0) {
                const int limit = found.captured(2).toInt();
                // The smallest limit wins, as a row must pass every check: with 50 and then 20, 20
                // stays.
                if (limits.m_limit[f] == 0 || limit < limits.m_limit[f])
                    limits.m_limit[f] = limit;
            }
        }
    }
    return limits;
}

QList<EntryRecord::Field> FieldLimits::exceeded(const EntryRecord &stored) const
{
    QList<EntryRecord::Field> fields;
    for (int f = 0; f < EntryRecord::Hanri; ++f) {
        const auto field = EntryRecord::Field(f);
        if (m_limit[f] > 0 && characters(stored.text(field)) > m_limit[f])
            fields.append(field);
    }
    return fields;
}
