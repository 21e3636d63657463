#include "MergeCheck.h"

#include "Database.h"
#include "FieldLimits.h"
#include "MergeReport.h"
#include "Statement.h"

#include <QStringList>

namespace {

QString readFailure(Database &db, int *errorCode)
{
    if (errorCode)
        *errorCode = db.lastErrorCode();
    return MergeReport::reasonForError(db.lastErrorCode());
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

    QStringList counts;
    QList<EntryRecord::Field> limited;
    for (int f = 0; f < EntryRecord::Hanri; ++f) {
        const auto field = EntryRecord::Field(f);
        if (limits.limit(field) > 0) {
            counts << QStringLiteral("total(length(%1) > %2)").arg(EntryRecord::fieldName(field)).arg(limits.limit(field));
            limited << field;
        }
    }
    const QString hanri = EntryRecord::fieldName(EntryRecord::Hanri);
    counts << QStringLiteral("total(%1 IS NOT NULL AND %1 NOT IN (0, 1, '0', '1'))").arg(hanri);
    Statement rows(db, QStringLiteral("SELECT ") + counts.join(QStringLiteral(", ")) + QStringLiteral(" FROM ")
                           + schema + QStringLiteral(".zhubiao"));
    if (rows.step() != Statement::Step::Row)
        return readFailure(db, errorCode);
    QStringList reasons;
    for (int i = 0; i < limited.size(); ++i) {
        const qint64 tooLong = rows.integer(i);
        if (tooLong > 0)
            reasons << QStringLiteral("有 %1 条记录的 %2 超过 %3 个字")
                           .arg(tooLong)
                           .arg(EntryRecord::fieldName(limited[i]))
                           .arg(limits.limit(limited[i]));
    }
    const qint64 badDirection = rows.integer(limited.size());
    if (badDirection > 0)
        reasons << QStringLiteral("有 %1 条记录的 %2 不是 0 或 1").arg(badDirection).arg(hanri);
    return reasons.join(QStringLiteral("，"));
}
