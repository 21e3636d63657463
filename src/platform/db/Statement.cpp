/*
 * Wraps one SQLite statement from preparing to finalizing and turns values between QVariant and
 * SQLite's types. The constructor leaves the handle null on failure; bind, bindAll, step and reset
 * then report failure without touching SQLite. The usual order is bind, step until Done, then
 * reset before binding again. Failure reasons go to the Database, which must outlive the statement
 * because only a reference is kept. The column readers are for the current row, after step() gave
 * Row.
 */
#include "Statement.h"

#include "Database.h"

#include <sqlite3.h>

Statement::Statement(Database &db, const QString &sql)
    : m_db(db)
{
    if (!db.isOpen()) {
        db.setError(QStringLiteral("the database is not open"));
        return;
    }
    const QByteArray utf8 = sql.toUtf8();
    const int rc = sqlite3_prepare_v2(db.handle(), utf8.constData(), int(utf8.size()), &m_stmt,
                                      nullptr);
    if (rc != SQLITE_OK) {
        db.fail(rc, QStringLiteral("preparing a statement"));
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
    }
}

Statement::~Statement()
{
    sqlite3_finalize(m_stmt);
}

bool Statement::bind(int index, const QVariant &value)
{
    if (!m_stmt)
        return false;
    int rc;
    // A null QString is let through and bound as empty text, while an invalid QVariant or a null
    // of another type becomes NULL.
    if (!value.isValid() || (value.isNull() && value.typeId() != QMetaType::QString)) {
        rc = sqlite3_bind_null(m_stmt, index);
    } else {
        switch (value.typeId()) {
        case QMetaType::Bool:
            rc = sqlite3_bind_int(m_stmt, index, value.toBool() ? 1 : 0);
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            rc = sqlite3_bind_int64(m_stmt, index, value.toLongLong());
            break;
        case QMetaType::Double:
            rc = sqlite3_bind_double(m_stmt, index, value.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            // SQLITE_TRANSIENT makes SQLite copy the bytes at once; the local array is gone before
            // the statement runs.
            rc = sqlite3_bind_blob64(m_stmt, index, bytes.constData(), sqlite3_uint64(bytes.size()),
                                     SQLITE_TRANSIENT);
            break;
        }
        default: {
            const QByteArray utf8 = value.toString().toUtf8();
            rc = sqlite3_bind_text64(m_stmt, index, utf8.constData(), sqlite3_uint64(utf8.size()),
                                     SQLITE_TRANSIENT, SQLITE_UTF8);
            break;
        }
        }
    }
    if (rc != SQLITE_OK)
        return m_db.fail(rc, QStringLiteral("binding a value"));
    return true;
}

bool Statement::bindAll(const QVariantList &values)
{
    if (!m_stmt)
        return false;
    // SQLite would run a placeholder without a value as NULL, so two values for three placeholders
    // are refused before anything is bound.
    if (values.size() != sqlite3_bind_parameter_count(m_stmt)) {
        m_db.setError(QStringLiteral("a statement was given %1 values for %2 placeholders")
                          .arg(values.size())
                          .arg(sqlite3_bind_parameter_count(m_stmt)));
        return false;
    }
    // Placeholders count from 1, so values.at(0) goes to placeholder 1. A failure stops here and
    // leaves the earlier values bound.
    for (int i = 0; i < values.size(); ++i)
        if (!bind(i + 1, values.at(i)))
            return false;
    return true;
}

Statement::Step Statement::step()
{
    if (!m_stmt)
        return Step::Error;
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return Step::Row;
    if (rc == SQLITE_DONE)
        return Step::Done;
    m_db.fail(rc, QStringLiteral("running a statement"));
    return Step::Error;
}

bool Statement::reset()
{
    if (!m_stmt)
        return false;
    // The result of sqlite3_reset only repeats an error that step() has already reported.
    // Resetting comes first because SQLite refuses new bindings on a statement that is still
    // running, and clearing keeps old values out of the next run.
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
    return true;
}

int Statement::columnCount() const
{
    return m_stmt ? sqlite3_column_count(m_stmt) : 0;
}

int Statement::columnType(int column) const
{
    return sqlite3_column_type(m_stmt, column);
}

bool Statement::isNull(int column) const
{
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

qint64 Statement::integer(int column) const
{
    return sqlite3_column_int64(m_stmt, column);
}

double Statement::real(int column) const
{
    return sqlite3_column_double(m_stmt, column);
}

QByteArrayView Statement::bytes(int column) const
{
    // The type is read before the text call, which may convert the value: an integer 42 comes back
    // as the two bytes "42". A NULL column gives an empty view.
    const int type = sqlite3_column_type(m_stmt, column);
    const void *data = type == SQLITE_BLOB ? sqlite3_column_blob(m_stmt, column)
                                           : static_cast<const void *>(sqlite3_column_text(m_stmt, column));
    // The size must follow the pointer call, so that it counts the converted bytes. The view is
    // SQLite's own memory and ends with the next step, reset or finalize.
    const int size = sqlite3_column_bytes(m_stmt, column);
    return QByteArrayView(static_cast<const char *>(data), size);
}

QString Statement::text(int column) const
{
    // Bytes that are not valid UTF-8 become U+FFFD here; bytes() gives them unchanged.
    return QString::fromUtf8(bytes(column));
}

QVariant Statement::value(int column) const
{
    // The type stored in this row decides, not the column's declared type, so one column may yield
    // different QVariant types from row to row. Text and blobs are copied and outlive the row.
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_INTEGER:
        return QVariant(integer(column));
    case SQLITE_FLOAT:
        return QVariant(real(column));
    case SQLITE_BLOB:
        return QVariant(bytes(column).toByteArray());
    case SQLITE_TEXT:
        return QVariant(text(column));
    default:
        return QVariant();
    }
}
