#include "MergeCheck.h"

#include "Database.h"
#include "FieldLabels.h"
#include "FieldLimits.h"
#include "MergeReport.h"
#include "Statement.h"
#include "text/StoreForm.h"

#include <QStringList>

namespace {

// The longest piece of a record's reading that a reason quotes.
constexpr int QuotedCharacters = 30;

QString readFailure(Database &db, int *errorCode)
{
    if (errorCode)
        *errorCode = db.lastErrorCode();
    return MergeReport::reasonForError(db.lastErrorCode());
}

QString name(EntryRecord::Field field)
{
    return EntryRecord::fieldName(field);
}

// A row that is a Chinese-to-Japanese entry (its page labels the reading 拼音).
QString chineseToJapanese()
{
    return QStringLiteral("(%1 IN (1, '1'))").arg(name(EntryRecord::Hanri));
}

// The fields that one label of the entry page stands for (T1 is `jiaming` and `jiamingB`),
// in field order.
QList<QList<EntryRecord::Field>> fieldsByLabel()
{
    QList<QList<EntryRecord::Field>> groups;
    QStringList labels;
    for (int f = 0; f < EntryRecord::Hanri; ++f) {
        const auto field = EntryRecord::Field(f);
        const QString label = FieldLabels::of(field, false);
        const qsizetype at = labels.indexOf(label);
        if (at >= 0) {
            groups[at].append(field);
        } else {
            labels.append(label);
            groups.append(QList<EntryRecord::Field>{field});
        }
    }
    return groups;
}

// The rows too long for the template in the fields of one label of the page: `condition`
// holds for them; `limit` is the smallest limit of those fields.
struct LengthRule
{
    EntryRecord::Field field; // the first field of the label
    QString condition;
    int limit = 0;
};

QList<LengthRule> lengthRules(const FieldLimits &limits)
{
    QList<LengthRule> rules;
    for (const QList<EntryRecord::Field> &group : fieldsByLabel()) {
        QStringList tooLong;
        int limit = 0;
        for (EntryRecord::Field field : group) {
            if (limits.limit(field) <= 0)
                continue;
            tooLong << QStringLiteral("length(%1) > %2").arg(name(field)).arg(limits.limit(field));
            limit = limit == 0 ? limits.limit(field) : qMin(limit, limits.limit(field));
        }
        if (!tooLong.isEmpty())
            rules.append({group.first(), QLatin1Char('(') + tooLong.join(QStringLiteral(" OR ")) + QLatin1Char(')'), limit});
    }
    return rules;
}

// What the check says of the `rows` rows that `rule` finds: named by the label of their
// direction where the label depends on it (读音 / 拼音), counted again for that.
QStringList tooLong(Database &db, const QString &schema, const LengthRule &rule, qint64 rows, int *errorCode)
{
    const auto reason = [&](bool direction, qint64 count) -> QString {
        return QStringLiteral("有 %1 条记录的").arg(count) + FieldLabels::of(rule.field, direction)
            + QStringLiteral("超过 %1 个字").arg(rule.limit);
    };
    if (FieldLabels::of(rule.field, false) == FieldLabels::of(rule.field, true))
        return {reason(false, rows)};
    Statement split(db, QStringLiteral("SELECT total(%1 AND NOT %2), total(%1 AND %2) FROM %3.zhubiao")
                            .arg(rule.condition, chineseToJapanese(), schema));
    if (split.step() != Statement::Step::Row)
        return {readFailure(db, errorCode)};
    QStringList reasons;
    for (const bool direction : {false, true})
        if (split.integer(direction ? 1 : 0) > 0)
            reasons << reason(direction, split.integer(direction ? 1 : 0));
    return reasons;
}

// Every one of `fields` is UTF-8 (one call for the row).
QString validUtf8(const QList<EntryRecord::Field> &fields)
{
    QStringList names;
    for (EntryRecord::Field field : fields)
        names << name(field);
    return QStringLiteral("is_utf8(%1)").arg(names.join(QStringLiteral(", ")));
}

QList<EntryRecord::Field> textFields()
{
    QList<EntryRecord::Field> fields;
    for (int f = 0; f < EntryRecord::Hanri; ++f)
        fields.append(EntryRecord::Field(f));
    return fields;
}

// How a reason names one row: by its reading, or its written form when it has none.
QString rowNamed(const QString &reading, const QString &written, bool direction)
{
    const auto quoted = [](QString text) -> QString {
        ToDisplayForm(text);
        if (text.size() > QuotedCharacters)
            text = text.left(QuotedCharacters) + QStringLiteral("…");
        return QStringLiteral("“%1”").arg(text);
    };
    if (!reading.isEmpty())
        return FieldLabels::of(EntryRecord::Jiaming, direction) + QStringLiteral("为") + quoted(reading)
            + QStringLiteral("的记录");
    if (!written.isEmpty())
        return FieldLabels::of(EntryRecord::Hanzi, direction) + QStringLiteral("为") + quoted(written)
            + QStringLiteral("的记录");
    return QStringLiteral("一条") + FieldLabels::of(EntryRecord::Jiaming, direction) + QStringLiteral("和")
        + FieldLabels::of(EntryRecord::Hanzi, direction) + QStringLiteral("都为空的记录");
}

// Names the first row (in the file's order) with a text that is not UTF-8, and its fields
// that are not; `rows` is how many such rows there are.
QString notUtf8(Database &db, const QString &schema, qint64 rows, int *errorCode)
{
    const QList<EntryRecord::Field> fields = textFields();
    QStringList columns{name(EntryRecord::Jiaming), name(EntryRecord::Hanzi), chineseToJapanese()};
    for (EntryRecord::Field field : fields)
        columns << QStringLiteral("is_utf8(%1)").arg(name(field));
    Statement first(db, QStringLiteral("SELECT %1 FROM %2.zhubiao WHERE NOT %3 LIMIT 1")
                            .arg(columns.join(QStringLiteral(", ")), schema, validUtf8(fields)));
    if (first.step() != Statement::Step::Row)
        return readFailure(db, errorCode);
    const bool direction = first.integer(2) != 0;
    QStringList bad;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const QString label = FieldLabels::of(fields[i], direction);
        if (first.integer(int(3 + i)) == 0 && !bad.contains(label))
            bad << label;
    }
    const QString where = rowNamed(first.text(0), first.text(1), direction) + QStringLiteral("的")
        + bad.join(QStringLiteral("、"));
    if (rows == 1)
        return where + QStringLiteral("不是 UTF-8 编码的文字");
    return QStringLiteral("有 %1 条记录含有不是 UTF-8 编码的文字，例如").arg(rows) + where;
}

} // namespace

QString CheckMergeable(Database &db, const QString &schema, const QString &password, const FieldLimits &limits,
                       DictionaryFile::OpenFailure *failure, int *errorCode)
{
    if (errorCode)
        *errorCode = 0;
    db.setError(QString());
    const QString problem = DictionaryFile::CheckDictionary(db, schema, password, failure);
    if (!problem.isEmpty()) {
        if (errorCode)
            *errorCode = db.lastErrorCode();
        return MergeReport::reasonForCheck(problem, db.lastErrorCode());
    }

    // `schema` is the program's own name, never text from outside; so are the field names
    // and the limits (numbers) put into the statements below.
    const QVariant encoding = db.scalar(QStringLiteral("PRAGMA ") + schema + QStringLiteral(".encoding"));
    if (!encoding.isValid())
        return readFailure(db, errorCode);
    if (encoding.toString() != QLatin1String("UTF-8"))
        return QStringLiteral("文件的文字编码是 %1，词典文件必须是 UTF-8").arg(encoding.toString());

    // One pass over the rows counts every kind of fault; the rows are looked at again only
    // to say more of a fault found.
    const QList<LengthRule> rules = lengthRules(limits);
    QStringList sums;
    for (const LengthRule &rule : rules)
        sums << QStringLiteral("total(%1)").arg(rule.condition);
    const QString hanri = name(EntryRecord::Hanri);
    sums << QStringLiteral("total(%1 IS NOT NULL AND %1 NOT IN (0, 1, '0', '1'))").arg(hanri);
    sums << QStringLiteral("total(NOT %1)").arg(validUtf8(textFields()));
    Statement rows(db, QStringLiteral("SELECT ") + sums.join(QStringLiteral(", ")) + QStringLiteral(" FROM ")
                           + schema + QStringLiteral(".zhubiao"));
    if (rows.step() != Statement::Step::Row)
        return readFailure(db, errorCode);
    const int badDirectionColumn = int(rules.size());
    QStringList reasons;
    const qint64 notUtf8Rows = rows.integer(badDirectionColumn + 1);
    if (notUtf8Rows > 0)
        reasons << notUtf8(db, schema, notUtf8Rows, errorCode);
    for (int i = 0; i < rules.size(); ++i) {
        const qint64 found = rows.integer(i);
        if (found > 0)
            reasons << tooLong(db, schema, rules[i], found, errorCode);
    }
    const qint64 badDirection = rows.integer(badDirectionColumn);
    if (badDirection > 0)
        reasons << QStringLiteral("有 %1 条记录分不出是日汉词条还是汉日词条").arg(badDirection);
    return reasons.join(QStringLiteral("，"));
}
