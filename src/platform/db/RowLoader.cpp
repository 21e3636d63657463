/*
 * Reads a table in row id order by one of two routes that share the same SELECT and the same
 * packing loop. The caller's connection first opens a read transaction and measures the row ids.
 * When there are enough rows, that span is cut into ranges, each read on its own thread through
 * its own read-only connection, and the parts are joined in range order. If that route does not
 * apply or any reader fails, the given connection reads the whole span alone, and only this route
 * reports errors.
 */
#include "RowLoader.h"

#include "Database.h"
#include "RecordView.h"
#include "RowPacker.h"
#include "Statement.h"

#include <QThread>
#include <cstring>
#include <limits>
#include <sqlite3.h>
#include <thread>

namespace {

// Below this many rows one connection is quick enough.
constexpr qint64 ParallelFromRows = 50000;
// An upper bound: a machine with fewer cores gets fewer readers, and with less than two the
// parallel route is not taken.
constexpr int MaxReaders = 4;
// Rows are packed into buffers of this size: little is left unused at the end of each.
constexpr size_t ChunkSize = 1 << 20;

// Both ends are included, as in SQL's BETWEEN, so neighbouring ranges must not share a row id or
// that row would be loaded twice.
struct Range
{
    qint64 low;
    qint64 high;
};

// Packs the rows a prepared "SELECT rowid, columns... WHERE rowid BETWEEN ? AND ?" gives.
int packRows(sqlite3_stmt *stmt, int columns, PackedRows &out, QString *error)
{
    // Both vectors are reused for each row and never resized, so the pointers that fields keep
    // into numbers stay valid.
    std::vector<RowPacker::Field> fields(static_cast<size_t>(columns));
    std::vector<quint64> numbers(static_cast<size_t>(columns)); // the numbers' bytes
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            // Result column 0 is the row id, so the table's column c is at c + 1.
            const int col = c + 1;
            RowPacker::Field &field = fields[size_t(c)];
            quint64 &number = numbers[size_t(c)];
            switch (sqlite3_column_type(stmt, col)) {
            case SQLITE_INTEGER: {
                const qint64 value = sqlite3_column_int64(stmt, col);
                field.kind = RecordView::Kind::Integer;
                number = RecordView::integerBytes(value);
                field.data = reinterpret_cast<const char *>(&number);
                field.length = RecordView::integerSize(value);
                break;
            }
            case SQLITE_FLOAT: {
                const double value = sqlite3_column_double(stmt, col);
                field.kind = RecordView::Kind::Real;
                std::memcpy(&number, &value, sizeof value);
                field.data = reinterpret_cast<const char *>(&number);
                field.length = sizeof value;
                break;
            }
            case SQLITE_TEXT:
                field.kind = RecordView::Kind::Text;
                // The text is fetched before its length, because fetching may convert the value
                // and the byte count must belong to the converted form. The pointer is SQLite's
                // own and lasts only until the next step, which is why the row is packed within
                // this iteration.
                field.data = reinterpret_cast<const char *>(sqlite3_column_text(stmt, col));
                field.length = size_t(sqlite3_column_bytes(stmt, col));
                break;
            case SQLITE_BLOB:
                field.kind = RecordView::Kind::Blob;
                field.data = static_cast<const char *>(sqlite3_column_blob(stmt, col));
                field.length = size_t(sqlite3_column_bytes(stmt, col));
                break;
            default:
                field.kind = RecordView::Kind::Null;
                field.data = nullptr;
                field.length = 0;
                break;
            }
            // A length above the mask would not fit in the field's word. The check comes before
            // the row is appended, so no partly written row enters the result.
            if (field.length > RecordView::LengthMask) {
                *error = QStringLiteral("a field is too long");
                return SQLITE_TOOBIG;
            }
        }
        // The packer refers to fields rather than copying it, so it is built anew for each row and
        // used before the next step overwrites the values.
        const RowPacker packer(fields);
        char *row = out.appendRow(packer.size(), ChunkSize);
        packer.write(row);
        out.rows.push_back(row);
        out.rowids.push_back(sqlite3_column_int64(stmt, 0));
    }
    // The loop also ends on errors such as a busy or damaged file; only SQLITE_DONE means that the
    // range was read to its end.
    if (rc != SQLITE_DONE)
        *error = QStringLiteral("reading the table: ") + QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(stmt)));
    return rc;
}

bool loadRange(Database &db, const QString &sql, int columns, Range range, PackedRows &out,
               QString *error)
{
    Statement rows(db, sql);
    if (!rows.isValid() || !rows.bindAll({range.low, range.high})) {
        *error = db.lastError();
        return false;
    }
    return packRows(rows.handle(), columns, out, error) == SQLITE_DONE;
}

// Appends the rows of one part behind those already there. Calling it in ascending range order is
// what keeps the joined row ids sorted.
void append(PackedRows &to, PackedRows &from)
{
    for (std::vector<char> &chunk : from.chunks)
        to.chunks.push_back(std::move(chunk)); // the buffer moves along, rows stay valid
    to.rows.insert(to.rows.end(), from.rows.begin(), from.rows.end());
    to.rowids.insert(to.rowids.end(), from.rowids.begin(), from.rowids.end());
    from = PackedRows();
}

// Several readers see one state only when nobody can write meanwhile: the caller's
// connection holds a read transaction (a shared lock, which keeps writers out in the
// rollback journal modes) and every reader opened the very file the caller has open.
bool loadInParallel(Database &db, const QString &sql, int columns, qint64 low, qint64 high,
                    qint64 count, PackedRows &out)
{
    // Without an identity to compare, a reader could not prove that it opened the same file, so
    // the parallel route is given up.
    const int readers = qMin(MaxReaders, QThread::idealThreadCount());
    const QByteArray identity = db.fileIdentity();
    if (readers < 2 || identity.isEmpty())
        return false;
    // Unsigned steps: row ids may span the whole 64-bit range.
    std::vector<Range> ranges;
    // Rounding up makes the ranges cover the whole span. With row ids 1 to 100000 and 4 readers,
    // span is 99999 / 4 + 1 = 25000, giving 1-25000, 25001-50000 and so on. The last range ends at
    // high itself, since the rounded step could run past it.
    const quint64 span = (quint64(high) - quint64(low)) / quint64(readers) + 1;
    for (int i = 0; i < readers; ++i) {
        const qint64 from = qint64(quint64(low) + span * quint64(i));
        ranges.push_back({from, i + 1 == readers ? high : qint64(quint64(from) + span - 1)});
    }
    std::vector<PackedRows> parts(ranges.size());
    // An even share plus a sixteenth of all rows, since gaps in the row ids make the parts uneven:
    // 100000 rows and 4 readers reserve 31250 each. A part that needs more simply grows.
    const size_t rowsEach = size_t(count) / size_t(readers) + size_t(count) / 16;
    std::vector<QString> errors(ranges.size());
    // Chars rather than bools: the threads write their own elements at the same time, and
    // vector<bool> would pack neighbouring flags into one shared byte.
    std::vector<char> done(ranges.size(), 0);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < ranges.size(); ++i) {
        threads.emplace_back([&, i] {
            Database reader;
            if (!reader.open(db.path(), Database::OpenMode::ReadOnly, db.sideFiles())
                || reader.fileIdentity() != identity)
                return;
            // Reached only when the path still led to the caller's file; an earlier return leaves
            // done at 0, which counts as a failure.
            parts[i].rows.reserve(rowsEach);
            parts[i].rowids.reserve(rowsEach);
            done[i] = loadRange(reader, sql, columns, ranges[i], parts[i], &errors[i]) ? 1 : 0;
        });
    }
    // The threads write to locals of this function by reference, so all must end before the
    // results are read or the function returns.
    for (std::thread &t : threads)
        t.join();
    for (size_t i = 0; i < ranges.size(); ++i)
        if (!done[i])
            return false; // the caller reads alone and reports what goes wrong then
    size_t rowCount = 0;
    for (const PackedRows &part : parts)
        rowCount += part.rows.size();
    out.rows.reserve(rowCount);
    out.rowids.reserve(rowCount);
    for (PackedRows &part : parts)
        append(out, part);
    return true;
}

} // namespace

bool RowLoader::load(Database &db, const QString &table, const QStringList &columns,
                     PackedRows &out, QString *error)
{
    out = PackedRows();
    const QString sql = QStringLiteral("SELECT rowid,") + columns.join(QLatin1Char(','))
        + QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE rowid BETWEEN ? AND ? ORDER BY rowid");
    const int columnCount = int(columns.size());

    // Inside a transaction of the caller's, BEGIN would fail, and the other connections could not
    // see its uncommitted changes.
    const bool ownTransaction = sqlite3_get_autocommit(db.handle()) != 0;
    const QString journal = db.scalar(QStringLiteral("PRAGMA journal_mode")).toString();
    // A database without a path cannot be opened a second time. In WAL mode a reader does not keep
    // writers out, so the readers could each see a different state.
    if (ownTransaction && !db.path().isEmpty() && journal != QLatin1String("wal")
        && db.execute(QStringLiteral("BEGIN"))) {
        qint64 low = 0, high = 0, count = 0;
        {
            // BEGIN alone takes no lock; this first read does. On an empty table min and max are
            // Null but count is 0, so the parallel route is not tried.
            Statement extent(db, QStringLiteral("SELECT min(rowid), max(rowid), count(*) FROM ") + table);
            if (extent.step() == Statement::Step::Row) {
                low = extent.integer(0);
                high = extent.integer(1);
                count = extent.integer(2);
            }
        }
        // The shared lock taken by that read stays until the transaction ends.
        const bool loaded = count >= ParallelFromRows
            && loadInParallel(db, sql, columnCount, low, high, count, out);
        // Nothing was written, so nothing is undone. The read below needs no transaction of its
        // own, as a single SELECT sees one state throughout.
        db.rollback(); // ends the read transaction
        if (loaded)
            return true;
        out = PackedRows();
    }
    // The full 64-bit range accepts every row id, negative ones included, so the same statement
    // serves here.
    const Range all{std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max()};
    if (!loadRange(db, sql, columnCount, all, out, error))
        return false;
    // Rows were added here without a known count, so the vectors may hold spare capacity; the
    // parallel route reserves the exact number.
    out.rows.shrink_to_fit();
    out.rowids.shrink_to_fit();
    return true;
}
