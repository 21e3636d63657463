/*
 * Builds one INSERT with a parameter for each field and reuses it for each record appended. Typed
 * records go through storedFromTyped() first, since append() binds what it is given without
 * converting it.
 */
#include "DictionaryAppender.h"

#include "Database.h"
#include "text/StoreForm.h"

namespace {

QString insertStatement()
{
    QStringList marks;
    for (int i = 0; i < EntryRecord::FieldCount; ++i)
        marks.append(QStringLiteral("?"));
    return QStringLiteral("INSERT INTO zhubiao (") + EntryRecord::columnList()
        + QStringLiteral(") VALUES (") + marks.join(QLatin1Char(',')) + QLatin1Char(')');
}

} // namespace

DictionaryAppender::DictionaryAppender(Database &db)
    : m_db(db)
    , m_insert(db, insertStatement())
{
}

bool DictionaryAppender::append(const EntryRecord &stored)
{
    // The statement still holds the previous record's run and must be reset before it takes new
    // values.
    m_insert.reset();
    // Parameters count from 1 and fields from 0, hence f + 1.
    for (int f = 0; f < EntryRecord::Hanri; ++f)
        if (!m_insert.bind(f + 1, stored.text(EntryRecord::Field(f))))
            return false;
    if (!m_insert.bind(EntryRecord::Hanri + 1, stored.hanri))
        return false;
    return m_insert.step() == Statement::Step::Done;
}

EntryRecord DictionaryAppender::storedFromTyped(const EntryRecord &typed)
{
    EntryRecord stored = typed;
    // Taken from the typed text, so it keeps the spelling that jiaming loses in the conversion
    // below.
    stored.jiamingB = typed.jiaming;
    ToStoreForm(stored.jiaming);
    ToStoreForm(stored.hanzi);
    ToStoreForm(stored.jieshi);
    ToStoreForm(stored.liju);
    ToStoreForm(stored.lijujieshi);
    ToStoreForm(stored.fenlei);
    ToStoreForm(stored.ziliao);
    return stored;
}
