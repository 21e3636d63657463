#pragma once

#include "PackedRows.h"
#include "RecordView.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <vector>

class Database;

// The rows of one table held in memory in a fixed order, with the behaviour the programs
// expect of a dynaset:
// - positions are 0-based; before the first record is BOF, after the last EOF;
// - the order is fixed at Open: ascending by the sort columns in the database's text order
//   (case-folded code points, Null first), ties in table order;
// - AddNew + Update appends the new record at the last place whatever its values, and the
//   current record stays where it was;
// - Edit + Update keeps the record in its place;
// - Delete removes the current record, the ones after it move one place down, and no record
//   is current until the next move;
// - FindFirst / FindNext take a C++ predicate; when nothing matches, NoMatch() is true and
//   the current record stays.
// Every write goes to the database at once; a failed write is reported (false, lastError)
// and leaves the record set and the file as they were.
class Recordset
{
public:
    using Predicate = std::function<bool(const RecordView &)>;

    Recordset() = default;
    Recordset(const Recordset &) = delete;
    Recordset &operator=(const Recordset &) = delete;

    // `table` and `orderBy` are the program's own names. `filter`, when given, keeps only
    // the rows it accepts (the drill's selection); it runs once the columns are known, so
    // FieldIndex answers inside it.
    bool Open(Database &db, const QString &table, const QStringList &orderBy = {},
              const Predicate &filter = {});
    // Opens over `db`, a whole copy of `source`'s database taken just now, with `source`'s
    // rows instead of reading them again: the same rows, row ids and order as Open with
    // `source`'s order would give, also after records were added or their sort fields
    // changed. Only when `source` holds every row of its table exactly as its file does (no
    // filter, no other connection has written since it was opened) and `db`'s table has
    // the same columns; otherwise false, and both record sets are as they were. `source`
    // is closed afterwards.
    bool OpenWithRowsOf(Database &db, const QString &table, Recordset &source);
    void Close();
    bool IsOpen() const { return m_db != nullptr; }
    QString lastError() const { return m_error; }
    // SQLite's extended result code of the last failure; 0 when it did not come from SQLite.
    int lastErrorCode() const { return m_errorCode; }

    QStringList FieldNames() const { return m_columns; }
    // The sort columns given to Open.
    QStringList OrderBy() const { return m_orderBy; }
    // False once another connection has written to the database since Open: the rows here
    // may then differ from the file's.
    bool IsCurrentWithDatabase() const;
    int FieldIndex(const QString &name) const; // -1 when the table has no such column

    int RecordCount() const { return int(m_rows.rows.size()); }
    // The current record's place, or -1 when there is none (BOF, EOF, deleted).
    int AbsolutePosition() const { return HasCurrent() ? m_position : -1; }
    bool SetAbsolutePosition(int position);
    bool HasCurrent() const;
    bool IsBOF() const;
    bool IsEOF() const;

    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();

    // The table's row id of the current record (-1 when there is none) and of the record at
    // `position`. A row id stays with its record through sorting, adding and deleting, and a
    // whole copy of the file (DatabaseCopy) keeps it; PositionOfRowId finds the record again
    // (-1 when the record set does not hold it).
    qint64 RowId() const { return HasCurrent() ? RowIdAt(m_position) : -1; }
    qint64 RowIdAt(int position) const;
    int PositionOfRowId(qint64 rowid) const;

    bool FindFirst(const Predicate &predicate);
    bool FindNext(const Predicate &predicate);
    bool NoMatch() const { return m_noMatch; }

    // The current record (the edit buffer is not shown here); invalid when none.
    RecordView Current() const;
    RecordView At(int position) const;

    // Field values of the current record, or of the edit buffer while editing.
    QVariant Value(const QString &field) const;
    QString Text(const QString &field) const;    // Null reads as empty
    bool Boolean(const QString &field) const;    // Null reads as false

    enum class EditMode { None, Editing, Adding };
    EditMode editMode() const { return m_editMode; }
    bool AddNew();
    bool Edit();
    // An invalid QVariant writes Null.
    bool SetValue(const QString &field, const QVariant &value);
    bool Update();
    void CancelUpdate();
    bool Delete();

    // Bytes held for the rows (buffer and indexes).
    qint64 memoryUsage() const;

private:
    bool fail(const QString &error);
    // Fails with the database's last error and its code.
    bool failFrom(const Database &db);
    static void pack(const QVector<QVariant> &values, std::vector<char> &packed);
    bool loadRows(const Predicate &filter);
    void sortRows();
    bool readColumns(Database &db, const QString &table);
    qint64 dataVersion() const;
    bool reloadRow(qint64 rowid, std::vector<char> &packed);
    QString quoted(const QString &name) const;

    Database *m_db = nullptr;
    QString m_table;
    QStringList m_columns;
    QStringList m_orderBy;
    bool m_filtered = false;
    // The rows stand in the order of m_orderBy (nothing added, no sort field changed).
    bool m_inOrder = true;
    // SQLite's count of other connections' commits, as it was when the rows were read.
    qint64 m_dataVersion = 0;
    PackedRows m_rows; // in record order
    int m_position = -1;
    bool m_currentDeleted = false;
    bool m_noMatch = false;
    QString m_error;
    int m_errorCode = 0;

    EditMode m_editMode = EditMode::None;
    QVector<QVariant> m_buffer;
    std::vector<bool> m_dirty;
};
