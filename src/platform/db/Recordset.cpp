/*
 * Holds the rows of one table in memory with a cursor over them, and sends changes to the database
 * before repeating them in memory. Opening reads the columns, the data version and the rows, then
 * sorts. AddNew or Edit fills a buffer, SetValue changes it and Update writes it; a successful
 * move of the cursor drops the buffer, so Update must come first. Row addresses and rowids are
 * parallel lists, and whatever reorders, adds or removes entries must treat both alike.
 */
#include "Recordset.h"

#include "Database.h"
#include "Statement.h"
#include "RowLoader.h"
#include "RowPacker.h"
#include "RowSorter.h"
#include "Transaction.h"

#include <algorithm>
#include <cstring>

namespace {

// Rows written later go into buffers of this size.
constexpr size_t EditChunkSize = 64 * 1024;

} // namespace

// Returns false so that a caller can record the reason and leave in one statement. The code is
// reset so that one from an earlier database error does not stay beside the new text.
bool Recordset::fail(const QString &error)
{
    m_error = error;
    m_errorCode = 0;
    return false;
}

bool Recordset::failFrom(const Database &db)
{
    m_error = db.lastError();
    m_errorCode = db.lastErrorCode();
    return false;
}

// Makes an SQL identifier by doubling inner quotes, so a"b becomes "a""b". Identifiers cannot be
// bound as parameters, so names joined into SQL text here must pass through this first.
QString Recordset::quoted(const QString &name) const
{
    QString inner = name;
    inner.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

// Ignores case, as SQLite does for column names. Gives -1 for an unknown name, which callers must
// test before using the result as an index.
int Recordset::FieldIndex(const QString &name) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool Recordset::readColumns(Database &db, const QString &table)
{
    m_columns.clear();
    Statement columns(db, QStringLiteral("SELECT name FROM pragma_table_info(?)"));
    if (!columns.bindAll({table}))
        return failFrom(db);
    Statement::Step step;
    while ((step = columns.step()) == Statement::Step::Row)
        m_columns.append(columns.text(0));
    if (step == Statement::Step::Error)
        return failFrom(db);
    if (m_columns.isEmpty())
        return fail(QStringLiteral("the database has no table ") + table);
    return true;
}

// SQLite changes this number when another connection commits, not for writes made through this
// one. Own updates and deletes therefore leave the record set current, which fits because they are
// repeated in memory.
qint64 Recordset::dataVersion() const
{
    return m_db ? m_db->scalar(QStringLiteral("PRAGMA data_version")).toLongLong() : -1;
}

bool Recordset::IsCurrentWithDatabase() const
{
    return m_db && dataVersion() == m_dataVersion;
}

bool Recordset::Open(Database &db, const QString &table, const QStringList &orderBy,
                     const Predicate &filter)
{
    Close();
    // Close leaves the error text and code as they are, so they are cleared separately.
    m_error.clear();
    m_errorCode = 0;
    if (!db.isOpen())
        return fail(QStringLiteral("the database is not open"));
    // Only the address is kept: the database must outlive the open record set.
    m_db = &db;
    m_table = table;
    if (!readColumns(db, table)) {
        const QString error = m_error;
        Close();
        return fail(error);
    }
    // Tested once here so that sortRows and Update can use the column indexes without testing for
    // -1.
    for (const QString &name : orderBy)
        if (FieldIndex(name) < 0)
            return Close(), fail(QStringLiteral("the table has no column ") + name);
    m_orderBy = orderBy;
    // Remembered because a filtered set holds only part of the table, and OpenWithRowsOf must not
    // pass that on as the whole.
    m_filtered = bool(filter);
    // Read before the rows: a write that comes while they are read counts as coming after.
    m_dataVersion = dataVersion();
    if (!loadRows(filter)) {
        const QString error = m_error;
        Close();
        return fail(error);
    }
    sortRows();
    m_position = m_rows.rows.empty() ? -1 : 0;
    return true;
}

// Takes over the rows that `source` has already loaded instead of reading them again, and closes
// `source`. Only column names are compared, so the caller must know that both tables hold the same
// rows under the same rowids. When it returns false, both record sets are as before and no error
// text is set, so the caller can still use Open.
bool Recordset::OpenWithRowsOf(Database &db, const QString &table, Recordset &source)
{
    if (!db.isOpen() || &source == this || !source.IsOpen() || source.m_filtered
        || !source.IsCurrentWithDatabase())
        return false;
    // The columns are read into a separate object so that a mismatch leaves this record set
    // untouched.
    Recordset probe;
    if (!probe.readColumns(db, table) || probe.m_columns != source.m_columns)
        return false;
    Close();
    m_error.clear();
    m_errorCode = 0;
    m_db = &db;
    m_table = table;
    m_columns = source.m_columns;
    m_orderBy = source.m_orderBy;
    m_dataVersion = dataVersion();
    m_rows = std::move(source.m_rows);
    if (!source.m_inOrder) {
        // Back to the file's own order first, so that ties fall as they would on reading.
        std::vector<size_t> byRowId(m_rows.rows.size());
        for (size_t i = 0; i < byRowId.size(); ++i)
            byRowId[i] = i;
        // Sorts positions instead of rows, so both lists can be rebuilt in one order: rowids 7, 3,
        // 5 give the positions 1, 2, 0.
        std::sort(byRowId.begin(), byRowId.end(),
                  [this](size_t a, size_t b) { return m_rows.rowids[a] < m_rows.rowids[b]; });
        PackedRows ordered;
        // Moving the outer vector hands over the buffers without copying them, so the row
        // addresses copied below still point to the right bytes.
        ordered.chunks = std::move(m_rows.chunks);
        for (const size_t i : byRowId) {
            ordered.rows.push_back(m_rows.rows[i]);
            ordered.rowids.push_back(m_rows.rowids[i]);
        }
        m_rows = std::move(ordered);
        sortRows();
    }
    m_position = m_rows.rows.empty() ? -1 : 0;
    // The rows of `source` have been moved away, so its cursor and columns must not outlive them.
    source.Close();
    return true;
}

// Resets everything but the error text and code, so the reason for a failed Open can still be
// read. A pending edit is dropped, and views taken earlier point into buffers that are freed here.
void Recordset::Close()
{
    m_db = nullptr;
    m_table.clear();
    m_columns.clear();
    m_orderBy.clear();
    m_filtered = false;
    m_inOrder = true;
    m_dataVersion = 0;
    m_rows = PackedRows();
    m_position = -1;
    m_currentDeleted = false;
    m_noMatch = false;
    m_editMode = EditMode::None;
    m_buffer.clear();
    m_dirty.clear();
}

bool Recordset::loadRows(const Predicate &filter)
{
    QStringList columns;
    for (const QString &column : std::as_const(m_columns))
        columns.append(quoted(column));
    QString error;
    if (!RowLoader::load(*m_db, quoted(m_table), columns, m_rows, &error))
        return fail(error);
    if (filter) {
        // Closes the gaps in place. `kept` never passes `i`, so no unread entry is overwritten: if
        // the second of three rows is rejected, the third moves to slot 1 and `kept` ends at 2.
        // The bytes of rejected rows stay in their buffers.
        size_t kept = 0;
        for (size_t i = 0; i < m_rows.rows.size(); ++i) {
            if (!filter(RecordView(m_rows.rows[i], int(m_columns.size()))))
                continue;
            m_rows.rows[kept] = m_rows.rows[i];
            m_rows.rowids[kept] = m_rows.rowids[i];
            ++kept;
        }
        m_rows.rows.resize(kept);
        m_rows.rows.shrink_to_fit();
        m_rows.rowids.resize(kept);
        m_rows.rowids.shrink_to_fit();
    }
    return true;
}

void Recordset::sortRows()
{
    std::vector<int> sortColumns;
    for (const QString &name : std::as_const(m_orderBy))
        sortColumns.push_back(FieldIndex(name));
    RowSorter::sort(m_rows, int(m_columns.size()), sortColumns);
    m_inOrder = true;
}

// The flag is needed because after a delete m_position is already the place of the following
// record, which must not count as current until the cursor moves.
bool Recordset::HasCurrent() const
{
    return m_db && !m_currentDeleted && m_position >= 0 && m_position < RecordCount();
}

// An empty set is at both ends at once. Just after a delete that leaves other rows, the cursor is
// at neither end, even if the last record was the one deleted.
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
    // An edit belongs to the record it began on. If it survived the move, Update would write its
    // values to the rowid at the new position.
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
    // With rowids 10, 20, 30, deleting 20 at position 1 leaves 30 at position 1, so stepping on
    // would skip it. Otherwise the position may grow to RecordCount(), which is the end, and stays
    // there.
    if (m_currentDeleted) {
        // The record that followed the deleted one now holds its place.
        m_currentDeleted = false;
    } else if (m_position < RecordCount()) {
        ++m_position;
    }
}

// Needs no special case after a delete: the position is that of the follower, so one less is the
// record before the deleted one. It stops at -1, before the first record.
void Recordset::MovePrevious()
{
    CancelUpdate();
    m_currentDeleted = false;
    if (m_position >= 0)
        --m_position;
}

// Without a match, the cursor and a pending edit stay as they are and only the no-match flag
// changes. The predicate sees the stored rows, not the values of a pending edit.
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
    return RecordView(m_rows.rows[size_t(position)], int(m_columns.size()));
}

qint64 Recordset::RowIdAt(int position) const
{
    if (position < 0 || position >= RecordCount())
        return -1;
    return m_rows.rowids[size_t(position)];
}

// Searches from the start, since the rows lie in sort order and not by rowid; the cost grows with
// the number of rows.
int Recordset::PositionOfRowId(qint64 rowid) const
{
    const auto found = std::find(m_rows.rowids.begin(), m_rows.rowids.end(), rowid);
    return found == m_rows.rowids.end() ? -1 : int(found - m_rows.rowids.begin());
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
    // During an edit the buffer answers, so values set but not yet written are seen. Otherwise a
    // missing current record gives a view without a row, which reads as null.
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
    // Every field starts as null, but Update names only the fields that were set, so the others
    // get the defaults of the table and not these nulls.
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
    // Nothing counts as changed yet, so Update straight after Edit succeeds without writing.
    // SetValue marks a field even when the new value equals the old one.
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

// Reads a written row back instead of trusting the buffer, because defaults, column affinity and
// triggers can make the stored values differ from those sent.
bool Recordset::reloadRow(qint64 rowid, std::vector<char> &packed)
{
    QString sql = QStringLiteral("SELECT rowid");
    for (const QString &column : std::as_const(m_columns))
        sql += QLatin1Char(',') + quoted(column);
    sql += QStringLiteral(" FROM ") + quoted(m_table) + QStringLiteral(" WHERE rowid = ?");
    Statement row(*m_db, sql);
    if (!row.bindAll({rowid}))
        return failFrom(*m_db);
    const Statement::Step step = row.step();
    if (step != Statement::Step::Row)
        return step == Statement::Step::Done ? fail(QStringLiteral("the written record is gone")) : failFrom(*m_db);
    QVector<QVariant> values(m_columns.size());
    // Column 0 of the query is the rowid, so the table's columns start at 1.
    for (int c = 0; c < m_columns.size(); ++c)
        values[c] = row.value(c + 1);
    pack(values, packed);
    return true;
}

void Recordset::pack(const QVector<QVariant> &values, std::vector<char> &packed)
{
    const size_t columns = size_t(values.size());
    std::vector<RowPacker::Field> fields(columns);
    // Sized once and not grown afterwards, and must live until packer.write has copied the bytes.
    std::vector<QByteArray> bytes(columns); // what the fields point into
    for (size_t c = 0; c < columns; ++c) {
        const QVariant &v = values.at(qsizetype(c));
        RowPacker::Field &field = fields[c];
        if (!v.isValid()) {
            continue;
        } else if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int
                   || v.typeId() == QMetaType::Bool) {
            const qint64 n = v.toLongLong();
            const quint64 packedInteger = RecordView::integerBytes(n);
            field.kind = RecordView::Kind::Integer;
            // Only the bytes the number needs are kept: 300 becomes the two bytes 0x2C 0x01, and 0
            // takes none.
            bytes[c] = QByteArray(reinterpret_cast<const char *>(&packedInteger), qsizetype(RecordView::integerSize(n)));
        } else if (v.typeId() == QMetaType::Double) {
            const double d = v.toDouble();
            field.kind = RecordView::Kind::Real;
            bytes[c] = QByteArray(reinterpret_cast<const char *>(&d), sizeof d);
        } else if (v.typeId() == QMetaType::QByteArray) {
            field.kind = RecordView::Kind::Blob;
            bytes[c] = v.toByteArray();
        } else {
            field.kind = RecordView::Kind::Text;
            bytes[c] = v.toString().toUtf8();
        }
        field.data = bytes[c].constData();
        field.length = size_t(bytes[c].size());
    }
    const RowPacker packer(fields);
    packed.assign(packer.size(), 0);
    packer.write(packed.data());
}

// Writes only the fields that were set, reads the row back inside the same transaction, and
// changes the rows in memory only after the commit, so a failure before that leaves them as they
// were. A failed write also ends the edit: to try again, the caller must start from AddNew or Edit
// and set the fields anew.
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
    // SQLite does not accept an empty column list, so a record without set fields needs this form.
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
        // The rowid goes last because its mark follows those of the fields: two fields give SET
        // "a" = ?, "b" = ? WHERE rowid = ?.
        values.append(m_rows.rowids[size_t(m_position)]);
    }

    // Ends a write whose failure has been recorded (by fail or failFrom): the edit is dropped.
    auto failWrite = [&](bool /*recorded*/) {
        CancelUpdate();
        return false;
    };
    Transaction transaction(*m_db);
    if (!transaction.isActive())
        return failWrite(failFrom(*m_db));
    if (!m_db->execute(sql, values))
        return failWrite(failFrom(*m_db));
    // An UPDATE that finds no row is no error in SQL; the count is what shows that the record has
    // been deleted meanwhile.
    if (!adding && m_db->changes() != 1)
        return failWrite(fail(QStringLiteral("the record is no longer in the file")));
    const qint64 rowid = adding ? m_db->lastInsertRowId() : m_rows.rowids[size_t(m_position)];
    std::vector<char> packed;
    if (!reloadRow(rowid, packed))
        return failWrite(false);
    if (!transaction.commit())
        return failWrite(failFrom(*m_db));

    // A changed row also gets new room, since its length may differ. The old bytes stay in their
    // buffer, so the comparison below can still read them.
    char *row = m_rows.appendRow(packed.size(), EditChunkSize);
    std::memcpy(row, packed.data(), packed.size());
    // A record added, or one whose sort field changed, keeps its place: the rows are no
    // longer in order.
    if (adding && !m_orderBy.isEmpty()) {
        m_inOrder = false;
    } else if (!adding) {
        // Still the old version, because the row's address is replaced only further down.
        const RecordView before = Current();
        const RecordView after(row, int(m_columns.size()));
        for (const QString &name : std::as_const(m_orderBy)) {
            const int c = FieldIndex(name);
            // The kinds are compared too, because an integer 1 and a real 1.0 are equal as
            // QVariants though stored differently.
            if (before.kind(c) != after.kind(c) || before.value(c) != after.value(c))
                m_inOrder = false;
        }
    }
    if (adding) {
        // Taken before the row is added, since the count then grows: a cursor at 3 of 3 rows would
        // otherwise slip from the end onto the new record. It is moved to 4 and stays at the end.
        const bool wasEof = !m_currentDeleted && m_position >= RecordCount();
        m_rows.rows.push_back(row);
        m_rows.rowids.push_back(rowid);
        if (wasEof)
            m_position = RecordCount();
    } else {
        // The rowid entry stays, because the row was read back under that same rowid.
        m_rows.rows[size_t(m_position)] = row;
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
        return failFrom(*m_db);
    if (!m_db->execute(QStringLiteral("DELETE FROM ") + quoted(m_table)
                           + QStringLiteral(" WHERE rowid = ?"),
                       {m_rows.rowids[size_t(m_position)]}))
        return failFrom(*m_db);
    // Leaves before the commit and before the lists are touched, so the record stays in memory
    // although the file no longer has it.
    if (m_db->changes() != 1)
        return fail(QStringLiteral("the record is no longer in the file"));
    if (!transaction.commit())
        return failFrom(*m_db);
    // Both lists close up, so m_position now belongs to the following record, or equals the count
    // if the last one went. The flag set below tells the cursor methods so.
    m_rows.rows.erase(m_rows.rows.begin() + m_position);
    m_rows.rowids.erase(m_rows.rowids.begin() + m_position);
    m_currentDeleted = true;
    return true;
}

// Buffers count with their whole capacity, so deleting or rewriting records does not lower the
// figure; their old bytes are freed only when the rows are dropped as a whole.
qint64 Recordset::memoryUsage() const
{
    return m_rows.memoryUsage();
}
