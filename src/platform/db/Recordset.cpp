#include "Recordset.h"

#include "Database.h"
#include "Statement.h"
#include "TextComparison.h"
#include "Transaction.h"

#include <algorithm>
#include <numeric>
#include <sqlite3.h>
#include <string_view>

namespace {

void appendWord(std::vector<char> &arena, size_t at, quint32 word)
{
    std::memcpy(arena.data() + at, &word, sizeof word);
}

quint32 header(RecordView::Kind kind, size_t length)
{
    return (quint32(kind) << RecordView::KindShift) | quint32(length);
}

} // namespace

bool Recordset::fail(const QString &error)
{
    m_error = error;
    return false;
}

QString Recordset::quoted(const QString &name) const
{
    QString inner = name;
    inner.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

int Recordset::FieldIndex(const QString &name) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool Recordset::Open(Database &db, const QString &table, const QStringList &orderBy,
                     const Predicate &filter)
{
    Close();
    m_error.clear();
    if (!db.isOpen())
        return fail(QStringLiteral("the database is not open"));
    m_db = &db;
    m_table = table;
    {
        Statement columns(db, QStringLiteral("SELECT name FROM pragma_table_info(?)"));
        if (!columns.bindAll({table}))
            return Close(), fail(db.lastError());
        Statement::Step step;
        while ((step = columns.step()) == Statement::Step::Row)
            m_columns.append(columns.text(0));
        if (step == Statement::Step::Error)
            return Close(), fail(db.lastError());
    }
    if (m_columns.isEmpty())
        return Close(), fail(QStringLiteral("the database has no table ") + table);
    for (const QString &name : orderBy)
        if (FieldIndex(name) < 0)
            return Close(), fail(QStringLiteral("the table has no column ") + name);
    if (!loadRows(filter)) {
        const QString error = m_error;
        Close();
        return fail(error);
    }
    sortRows(orderBy);
    m_position = m_offsets.empty() ? -1 : 0;
    return true;
}

void Recordset::Close()
{
    m_db = nullptr;
    m_table.clear();
    m_columns.clear();
    std::vector<char>().swap(m_arena);
    std::vector<quint32>().swap(m_offsets);
    std::vector<qint64>().swap(m_rowids);
    m_position = -1;
    m_currentDeleted = false;
    m_noMatch = false;
    m_editMode = EditMode::None;
    m_buffer.clear();
    m_dirty.clear();
}

bool Recordset::loadRows(const Predicate &filter)
{
    QString sql = QStringLiteral("SELECT rowid");
    for (const QString &column : std::as_const(m_columns))
        sql += QLatin1Char(',') + quoted(column);
    sql += QStringLiteral(" FROM ") + quoted(m_table) + QStringLiteral(" ORDER BY rowid");
    Statement rows(*m_db, sql);
    if (!rows.isValid())
        return fail(m_db->lastError());

    const int columns = int(m_columns.size());
    const size_t headerSize = sizeof(quint32) * size_t(columns);
    Statement::Step step;
    while ((step = rows.step()) == Statement::Step::Row) {
        if (m_arena.size() > 0xF0000000u)
            return fail(QStringLiteral("the table is too large to hold in memory"));
        const size_t start = m_arena.size();
        m_arena.resize(start + headerSize);
        for (int c = 0; c < columns; ++c) {
            const int col = c + 1;
            RecordView::Kind kind;
            size_t length = 0;
            switch (rows.columnType(col)) {
            case SQLITE_INTEGER: {
                const qint64 v = rows.integer(col);
                kind = RecordView::Kind::Integer;
                length = sizeof v;
                const char *p = reinterpret_cast<const char *>(&v);
                m_arena.insert(m_arena.end(), p, p + length);
                break;
            }
            case SQLITE_FLOAT: {
                const double v = rows.real(col);
                kind = RecordView::Kind::Real;
                length = sizeof v;
                const char *p = reinterpret_cast<const char *>(&v);
                m_arena.insert(m_arena.end(), p, p + length);
                break;
            }
            case SQLITE_TEXT:
            case SQLITE_BLOB: {
                kind = rows.columnType(col) == SQLITE_TEXT ? RecordView::Kind::Text
                                                          : RecordView::Kind::Blob;
                const QByteArrayView bytes = rows.bytes(col);
                length = size_t(bytes.size());
                if (length > RecordView::LengthMask)
                    return fail(QStringLiteral("a field is too long"));
                m_arena.insert(m_arena.end(), bytes.data(), bytes.data() + length);
                break;
            }
            default:
                kind = RecordView::Kind::Null;
                break;
            }
            appendWord(m_arena, start + sizeof(quint32) * size_t(c), header(kind, length));
        }
        if (filter && !filter(RecordView(m_arena.data() + start, columns))) {
            m_arena.resize(start);
            continue;
        }
        m_offsets.push_back(quint32(start));
        m_rowids.push_back(rows.integer(0));
    }
    if (step == Statement::Step::Error)
        return fail(m_db->lastError());
    m_arena.shrink_to_fit();
    m_offsets.shrink_to_fit();
    m_rowids.shrink_to_fit();
    return true;
}

// Sort keys are the case-folded UTF-8 bytes, whose byte order is the code point order.
// Most texts are their own key, so only the others are copied.
void Recordset::sortRows(const QStringList &orderBy)
{
    const size_t rowCount = m_offsets.size();
    if (orderBy.isEmpty() || rowCount < 2)
        return;
    std::vector<int> sortColumns;
    for (const QString &name : orderBy)
        sortColumns.push_back(FieldIndex(name));
    const size_t k = sortColumns.size();
    const int columns = int(m_columns.size());

    std::vector<std::string_view> keys(rowCount * k);
    std::vector<QByteArray> foldedKeys;
    for (size_t r = 0; r < rowCount; ++r) {
        const RecordView row(m_arena.data() + m_offsets[r], columns);
        for (size_t j = 0; j < k; ++j) {
            const int c = sortColumns[j];
            if (row.isNull(c))
                continue; // a null view sorts first
            QByteArrayView bytes = row.utf8(c);
            if (row.kind(c) == RecordView::Kind::Integer || row.kind(c) == RecordView::Kind::Real) {
                foldedKeys.push_back(row.text(c).toUtf8());
                bytes = foldedKeys.back();
            } else if (!TextComparison::isFoldedUtf8(bytes)) {
                foldedKeys.push_back(TextComparison::foldedUtf8(bytes));
                bytes = foldedKeys.back();
            }
            static const char empty = 0;
            keys[r * k + j] = std::string_view(bytes.data() ? bytes.data() : &empty, size_t(bytes.size()));
        }
    }
    std::vector<quint32> order(rowCount);
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(), [&](quint32 a, quint32 b) {
        for (size_t j = 0; j < k; ++j) {
            const std::string_view x = keys[a * k + j];
            const std::string_view y = keys[b * k + j];
            if (!x.data() || !y.data()) {
                if (x.data() != y.data())
                    return !x.data();
                continue;
            }
            const int c = x.compare(y);
            if (c != 0)
                return c < 0;
        }
        return false;
    });
    std::vector<quint32> offsets(rowCount);
    std::vector<qint64> rowids(rowCount);
    for (size_t i = 0; i < rowCount; ++i) {
        offsets[i] = m_offsets[order[i]];
        rowids[i] = m_rowids[order[i]];
    }
    m_offsets.swap(offsets);
    m_rowids.swap(rowids);
}

bool Recordset::HasCurrent() const
{
    return m_db && !m_currentDeleted && m_position >= 0 && m_position < RecordCount();
}

bool Recordset::IsBOF() const
{
    return RecordCount() == 0 || (!m_currentDeleted && m_position < 0);
}

bool Recordset::IsEOF() const
{
    return RecordCount() == 0 || (!m_currentDeleted && m_position >= RecordCount());
}

bool Recordset::SetAbsolutePosition(int position)
{
    if (!m_db || position < 0 || position >= RecordCount())
        return fail(QStringLiteral("no record at position %1").arg(position));
    CancelUpdate();
    m_position = position;
    m_currentDeleted = false;
    return true;
}

void Recordset::MoveFirst()
{
    CancelUpdate();
    m_currentDeleted = false;
    m_position = RecordCount() > 0 ? 0 : -1;
}

void Recordset::MoveLast()
{
    CancelUpdate();
    m_currentDeleted = false;
    m_position = RecordCount() - 1;
}

void Recordset::MoveNext()
{
    CancelUpdate();
    if (m_currentDeleted) {
        // The record that followed the deleted one now holds its place.
        m_currentDeleted = false;
    } else if (m_position < RecordCount()) {
        ++m_position;
    }
}

void Recordset::MovePrevious()
{
    CancelUpdate();
    m_currentDeleted = false;
    if (m_position >= 0)
        --m_position;
}

bool Recordset::FindFirst(const Predicate &predicate)
{
    for (int i = 0; i < RecordCount(); ++i) {
        if (predicate(At(i))) {
            SetAbsolutePosition(i);
            m_noMatch = false;
            return true;
        }
    }
    m_noMatch = true;
    return false;
}

bool Recordset::FindNext(const Predicate &predicate)
{
    // After a delete the next record is the one that moved into the deleted place.
    const int from = m_currentDeleted ? m_position : m_position + 1;
    for (int i = std::max(from, 0); i < RecordCount(); ++i) {
        if (predicate(At(i))) {
            SetAbsolutePosition(i);
            m_noMatch = false;
            return true;
        }
    }
    m_noMatch = true;
    return false;
}

RecordView Recordset::At(int position) const
{
    if (position < 0 || position >= RecordCount())
        return {};
    return RecordView(m_arena.data() + m_offsets[size_t(position)], int(m_columns.size()));
}

RecordView Recordset::Current() const
{
    return HasCurrent() ? At(m_position) : RecordView();
}

QVariant Recordset::Value(const QString &field) const
{
    const int c = FieldIndex(field);
    if (c < 0)
        return QVariant();
    if (m_editMode != EditMode::None)
        return m_buffer.at(c);
    return Current().value(c);
}

QString Recordset::Text(const QString &field) const
{
    const QVariant v = Value(field);
    return v.isValid() ? v.toString() : QString(QLatin1String(""));
}

bool Recordset::Boolean(const QString &field) const
{
    const int c = FieldIndex(field);
    if (c < 0)
        return false;
    if (m_editMode == EditMode::None)
        return Current().boolean(c);
    const QVariant v = m_buffer.at(c);
    return v.isValid() && v.toLongLong() != 0;
}

bool Recordset::AddNew()
{
    if (!m_db)
        return fail(QStringLiteral("the record set is closed"));
    CancelUpdate();
    m_editMode = EditMode::Adding;
    m_buffer = QVector<QVariant>(m_columns.size());
    m_dirty.assign(size_t(m_columns.size()), false);
    return true;
}

bool Recordset::Edit()
{
    CancelUpdate();
    if (!HasCurrent())
        return fail(QStringLiteral("there is no current record"));
    const RecordView row = Current();
    m_buffer.resize(m_columns.size());
    for (int c = 0; c < m_columns.size(); ++c)
        m_buffer[c] = row.value(c);
    m_dirty.assign(size_t(m_columns.size()), false);
    m_editMode = EditMode::Editing;
    return true;
}

bool Recordset::SetValue(const QString &field, const QVariant &value)
{
    if (m_editMode == EditMode::None)
        return fail(QStringLiteral("a field was set outside AddNew or Edit"));
    const int c = FieldIndex(field);
    if (c < 0)
        return fail(QStringLiteral("the table has no column ") + field);
    m_buffer[c] = value;
    m_dirty[size_t(c)] = true;
    return true;
}

void Recordset::CancelUpdate()
{
    m_editMode = EditMode::None;
    m_buffer.clear();
    m_dirty.clear();
}

bool Recordset::reloadRow(qint64 rowid, quint32 &offset)
{
    QString sql = QStringLiteral("SELECT rowid");
    for (const QString &column : std::as_const(m_columns))
        sql += QLatin1Char(',') + quoted(column);
    sql += QStringLiteral(" FROM ") + quoted(m_table) + QStringLiteral(" WHERE rowid = ?");
    Statement row(*m_db, sql);
    if (!row.bindAll({rowid}))
        return fail(m_db->lastError());
    const Statement::Step step = row.step();
    if (step != Statement::Step::Row)
        return fail(step == Statement::Step::Done ? QStringLiteral("the written record is gone")
                                                  : m_db->lastError());
    QVector<QVariant> values(m_columns.size());
    for (int c = 0; c < m_columns.size(); ++c)
        values[c] = row.value(c + 1);
    offset = quint32(m_arena.size());
    appendPacked(values, m_arena);
    return true;
}

void Recordset::appendPacked(const QVector<QVariant> &values, std::vector<char> &arena) const
{
    const size_t start = arena.size();
    arena.resize(start + sizeof(quint32) * size_t(values.size()));
    for (int c = 0; c < values.size(); ++c) {
        const QVariant &v = values.at(c);
        RecordView::Kind kind = RecordView::Kind::Null;
        QByteArray bytes;
        if (!v.isValid()) {
        } else if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int
                   || v.typeId() == QMetaType::Bool) {
            const qint64 n = v.toLongLong();
            kind = RecordView::Kind::Integer;
            bytes = QByteArray(reinterpret_cast<const char *>(&n), sizeof n);
        } else if (v.typeId() == QMetaType::Double) {
            const double d = v.toDouble();
            kind = RecordView::Kind::Real;
            bytes = QByteArray(reinterpret_cast<const char *>(&d), sizeof d);
        } else if (v.typeId() == QMetaType::QByteArray) {
            kind = RecordView::Kind::Blob;
            bytes = v.toByteArray();
        } else {
            kind = RecordView::Kind::Text;
            bytes = v.toString().toUtf8();
        }
        arena.insert(arena.end(), bytes.constData(), bytes.constData() + bytes.size());
        appendWord(arena, start + sizeof(quint32) * size_t(c), header(kind, size_t(bytes.size())));
    }
}

bool Recordset::Update()
{
    if (!m_db)
        return fail(QStringLiteral("the record set is closed"));
    if (m_editMode == EditMode::None)
        return fail(QStringLiteral("Update without AddNew or Edit"));
    const bool adding = m_editMode == EditMode::Adding;
    if (!adding && !HasCurrent()) {
        CancelUpdate();
        return fail(QStringLiteral("there is no current record"));
    }

    QStringList names;
    QVariantList values;
    for (int c = 0; c < m_columns.size(); ++c) {
        if (m_dirty[size_t(c)]) {
            names.append(quoted(m_columns.at(c)));
            values.append(m_buffer.at(c));
        }
    }
    if (!adding && names.isEmpty()) {
        CancelUpdate();
        return true;
    }
    QString sql;
    if (adding && names.isEmpty()) {
        sql = QStringLiteral("INSERT INTO ") + quoted(m_table) + QStringLiteral(" DEFAULT VALUES");
    } else if (adding) {
        QStringList marks;
        for (int i = 0; i < names.size(); ++i)
            marks.append(QStringLiteral("?"));
        sql = QStringLiteral("INSERT INTO ") + quoted(m_table) + QStringLiteral(" (")
            + names.join(QLatin1Char(',')) + QStringLiteral(") VALUES (")
            + marks.join(QLatin1Char(',')) + QLatin1Char(')');
    } else {
        sql = QStringLiteral("UPDATE ") + quoted(m_table) + QStringLiteral(" SET ")
            + names.join(QStringLiteral(" = ?, ")) + QStringLiteral(" = ? WHERE rowid = ?");
        values.append(m_rowids[size_t(m_position)]);
    }

    const size_t arenaSize = m_arena.size();
    auto failWrite = [&](const QString &error) {
        m_arena.resize(arenaSize);
        CancelUpdate();
        return fail(error);
    };
    Transaction transaction(*m_db);
    if (!transaction.isActive())
        return failWrite(m_db->lastError());
    if (!m_db->execute(sql, values))
        return failWrite(m_db->lastError());
    if (!adding && m_db->changes() != 1)
        return failWrite(QStringLiteral("the record is no longer in the file"));
    const qint64 rowid = adding ? m_db->lastInsertRowId() : m_rowids[size_t(m_position)];
    quint32 offset = 0;
    if (!reloadRow(rowid, offset))
        return failWrite(m_error);
    if (!transaction.commit())
        return failWrite(m_db->lastError());

    if (adding) {
        const bool wasEof = !m_currentDeleted && m_position >= RecordCount();
        m_offsets.push_back(offset);
        m_rowids.push_back(rowid);
        if (wasEof)
            m_position = RecordCount();
    } else {
        m_offsets[size_t(m_position)] = offset;
    }
    CancelUpdate();
    return true;
}

bool Recordset::Delete()
{
    CancelUpdate();
    if (!HasCurrent())
        return fail(QStringLiteral("there is no current record"));
    Transaction transaction(*m_db);
    if (!transaction.isActive())
        return fail(m_db->lastError());
    if (!m_db->execute(QStringLiteral("DELETE FROM ") + quoted(m_table)
                           + QStringLiteral(" WHERE rowid = ?"),
                       {m_rowids[size_t(m_position)]}))
        return fail(m_db->lastError());
    if (m_db->changes() != 1)
        return fail(QStringLiteral("the record is no longer in the file"));
    if (!transaction.commit())
        return fail(m_db->lastError());
    m_offsets.erase(m_offsets.begin() + m_position);
    m_rowids.erase(m_rowids.begin() + m_position);
    m_currentDeleted = true;
    return true;
}

qint64 Recordset::memoryUsage() const
{
    return qint64(m_arena.capacity() + m_offsets.capacity() * sizeof(quint32)
                  + m_rowids.capacity() * sizeof(qint64));
}
