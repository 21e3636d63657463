#include "NotebookTable.h"

#include "Database.h"
#include "Recordset.h"
#include "TextComparison.h"

const QString NotebookTable::Table = QStringLiteral("tnewword");
const QString NotebookTable::Field = QStringLiteral("newword");

NotebookTable::NotebookTable(Database &db, Recordset &rows)
    : m_db(db)
    , m_rows(rows)
{
}

bool NotebookTable::fail(const QString &error)
{
    m_error = error;
    return false;
}

bool NotebookTable::open()
{
    m_rows.Close();
    if (!m_rows.Open(m_db, Table, {Field}))
        return fail(m_rows.lastError());
    if (m_rows.FieldIndex(Field) < 0) {
        m_rows.Close();
        return fail(QStringLiteral("the notebook has no field newword"));
    }
    return true;
}

bool NotebookTable::isOpen() const
{
    return m_rows.IsOpen();
}

bool NotebookTable::find(const QString &key)
{
    const int field = m_rows.FieldIndex(Field);
    if (!m_rows.IsOpen() || field < 0 || m_rows.RecordCount() == 0)
        return false;
    m_rows.MoveFirst();
    if (m_rows.FindFirst([&](const RecordView &row) { return TextComparison::equal(row.utf8(field), key); }))
        return true;
    // No row stays current, so a delete or rewrite after a failed search changes nothing.
    m_rows.MoveLast();
    m_rows.MoveNext();
    return false;
}

QString NotebookTable::currentKey() const
{
    return m_rows.Text(Field);
}

bool NotebookTable::add(const QString &key)
{
    if (!m_rows.IsOpen() && !open())
        return false;
    if (!m_rows.AddNew() || !m_rows.SetValue(Field, key) || !m_rows.Update()) {
        m_rows.CancelUpdate();
        return fail(m_rows.lastError());
    }
    return true;
}

bool NotebookTable::deleteCurrent()
{
    if (!m_rows.Delete())
        return fail(m_rows.lastError());
    return true;
}

bool NotebookTable::rewriteCurrent(const QString &key)
{
    if (!m_rows.Edit() || !m_rows.SetValue(Field, key) || !m_rows.Update()) {
        m_rows.CancelUpdate();
        return fail(m_rows.lastError());
    }
    return true;
}

QStringList NotebookTable::keys() const
{
    const int field = m_rows.FieldIndex(Field);
    QStringList keys;
    if (field < 0)
        return keys;
    keys.reserve(m_rows.RecordCount());
    for (int pos = 0; pos < m_rows.RecordCount(); ++pos)
        keys.append(m_rows.At(pos).text(field));
    return keys;
}
