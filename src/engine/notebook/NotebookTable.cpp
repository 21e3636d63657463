/*
 * Reads and changes the notebook rows through two separate paths. open() and keys() work on the
 * record set, a snapshot for listing; lookUp(), add(), remove() and rewrite() scan the file itself
 * with findInFile(). The three changes share changeInFile(), which wraps the scan and the write in
 * one transaction and differs only in whether a row must exist and what is written. Failures are
 * recorded in the error fields, from which failureReason() and failedInUse() answer.
 */
#include "NotebookTable.h"

#include "Database.h"
#include "Recordset.h"
#include "Statement.h"
#include "TextComparison.h"
#include "Transaction.h"

const QString NotebookTable::Table = QStringLiteral("tnewword");
const QString NotebookTable::Field = QStringLiteral("newword");

NotebookTable::NotebookTable(Database &db, Recordset &rows)
    : m_db(db)
    , m_rows(rows)
{
}

// Success does not reset these fields, so they describe the most recent failure, however long ago;
// ask for the reason only right after a call has failed. The read-only state is noted now because
// the database may be closed by the time the reason is wanted.
bool NotebookTable::fail(const QString &error, int code)
{
    m_error = error;
    m_errorCode = code;
    m_readOnly = m_db.isOpen() && m_db.isReadOnly();
    return false;
}

bool NotebookTable::failFromDatabase()
{
    return fail(m_db.lastError(), m_db.lastErrorCode());
}

NotebookTable::Change NotebookTable::writeFailed()
{
    failFromDatabase();
    return Change::Failed;
}

QString NotebookTable::failureReason() const
{
    // A read-only database outranks the error code, here and in failedInUse().
    if (m_readOnly)
        return QStringLiteral("生词本文件不允许写入");
    return failureReasonOf(m_errorCode);
}

QString NotebookTable::inUseReason()
{
    return QStringLiteral("生词本正被另一个程序使用");
}

bool NotebookTable::failedInUse() const
{
    return !m_readOnly && Database::failureOf(m_errorCode) == Database::Failure::InUse;
}

QString NotebookTable::failureReasonOf(int errorCode)
{
    // Tested before the general classes, so that the user hears about the folder and not about the
    // file.
    if (Database::isFolderReadOnly(errorCode))
        return QStringLiteral("生词本所在的文件夹不允许写入");
    switch (Database::failureOf(errorCode)) {
    case Database::Failure::DiskFull:
        return QStringLiteral("磁盘已满");
    case Database::Failure::InUse:
        return inUseReason();
    case Database::Failure::NotADatabase:
    case Database::Failure::Damaged:
        return QStringLiteral("生词本文件已经损坏");
    case Database::Failure::Unreadable:
        return QStringLiteral("生词本文件无法读取");
    case Database::Failure::WriteFailed:
        return QStringLiteral("写入磁盘时出错");
    case Database::Failure::ReadOnly:
        return QStringLiteral("生词本文件不允许写入");
    case Database::Failure::NotRegularFile:
        return QStringLiteral("生词本旁边的日志文件不是普通文件");
    case Database::Failure::None:
    case Database::Failure::Other:
        break;
    }
    return QStringLiteral("生词本文件的格式不对");
}

bool NotebookTable::open()
{
    m_rows.Close();
    if (!m_rows.Open(m_db, Table, {Field}))
        return fail(m_rows.lastError(), m_db.lastErrorCode());
    if (m_rows.FieldIndex(Field) < 0) {
        // Closed again so that isOpen() does not report a table without the field as usable.
        m_rows.Close();
        return fail(QStringLiteral("the notebook has no field newword"));
    }
    return true;
}

bool NotebookTable::isOpen() const
{
    return m_rows.IsOpen();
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

bool NotebookTable::findInFile(const QString &key, StoredRow &row)
{
    row = StoredRow();
    // An empty key counts as absent without reading the file.
    if (key.isEmpty())
        return true;
    // The notebook is small: every row is compared here, under the one text comparison of
    // the programs, which SQL does not know.
    Statement query(m_db, QStringLiteral("SELECT rowid, newword FROM tnewword"));
    if (!query.isValid())
        return failFromDatabase();
    for (;;) {
        // A `break` inside this switch leaves only the switch, and the loop goes on to the next
        // row; the scan ends through the returns.
        switch (query.step()) {
        case Statement::Step::Row: {
            if (query.isNull(1))
                break;
            const QByteArrayView stored = query.bytes(1);
            const QString text = QString::fromUtf8(stored);
            if (text == key) {
                row = {query.integer(0), text};
                return true;
            }
            // The first row that is merely equal under the comparison is kept while the scan goes
            // on for an exact one. With "Abc" in row 1 and "abc" in row 2, a search for "abc"
            // notes row 1, then returns row 2; a search for "ABC" ends with row 1.
            if (row.rowid < 0 && TextComparison::equal(stored, key))
                row = {query.integer(0), text};
            break;
        }
        case Statement::Step::Done:
            return true;
        case Statement::Step::Error:
            return failFromDatabase();
        }
    }
}

NotebookTable::Lookup NotebookTable::lookUp(const QString &key, QString *stored)
{
    StoredRow row;
    if (!findInFile(key, row))
        return Lookup::Failed;
    // An absent key leaves an empty string here, not the caller's old value.
    if (stored)
        *stored = row.key;
    return row.rowid < 0 ? Lookup::Absent : Lookup::Present;
}

// Each change takes the write lock first (BEGIN IMMEDIATE), then looks the key up and writes:
// no other program can change the file between the look-up and the write.
NotebookTable::Change NotebookTable::changeInFile(const QString &key, bool needsRow,
                                                  const std::function<bool(const StoredRow &)> &write)
{
    Transaction transaction(m_db);
    if (!transaction.isActive())
        return writeFailed();
    StoredRow row;
    // findInFile() has already recorded the error, so writeFailed() is not needed here.
    if (!findInFile(key, row))
        return Change::Failed;
    // Adding passes false: a found row makes true != false, so nothing is written. Deleting and
    // rewriting pass true and stop here when no row was found.
    if ((row.rowid >= 0) != needsRow)
        return Change::Unchanged;
    // The commit is tried only after the write succeeded, and the error is read while the
    // transaction object still exists.
    if (!write(row) || !transaction.commit())
        return writeFailed();
    return Change::Done;
}

NotebookTable::Change NotebookTable::add(const QString &key)
{
    return changeInFile(key, false, [&](const StoredRow &) {
        return m_db.execute(QStringLiteral("INSERT INTO tnewword (newword) VALUES (?)"), {key});
    });
}

NotebookTable::Change NotebookTable::remove(const QString &key, QString *stored)
{
    return changeInFile(key, true, [&](const StoredRow &row) {
        if (stored)
            *stored = row.key;
        // Deleting by rowid touches one row even if others compare equal to the key. The rowid
        // comes from the scan in this same transaction, so it cannot be out of date.
        return m_db.execute(QStringLiteral("DELETE FROM tnewword WHERE rowid = ?"), {row.rowid});
    });
}

NotebookTable::Change NotebookTable::rewrite(const QString &from, const QString &to)
{
    return changeInFile(from, true, [&](const StoredRow &row) {
        // Only `from` is looked up; `to` is written as given.
        return m_db.execute(QStringLiteral("UPDATE tnewword SET newword = ? WHERE rowid = ?"), {to, row.rowid});
    });
}
