/*
 * Drives Recordset, a cursor over one table loaded from a Database, through opening, moving,
 * searching and writing. Before each test a new file is filled with the same six rows, and the
 * tests recognise a record by its reading, "1" to "6" in insertion order. A set is opened with
 * optional sort fields and a filter; Edit or AddNew starts a change, SetValue fills it and Update
 * writes it to the file. Many checks compare the set's own copy with a direct query on the
 * connection. The later tests aim at how rows are held in memory: large tables, integer widths,
 * long fields and repeated texts.
 */
#include "Database.h"
#include "Recordset.h"
#include "TestRegistry.h"

#include <QTemporaryDir>
#include <sqlite3.h>
#include <limits>
#include <QTest>

namespace {

// A small table in the file's own order: ties and case show in the sorted set.
const char *const Rows[][2] = {
    {"b", "1"}, {"A", "2"}, {"a", "3"}, {nullptr, "4"}, {"c", "5"},
};

// Lists the readings by position through At, which leaves the cursor alone: deleteShiftsPositions
// calls it between Delete and MoveNext and still lands on the right record.
QStringList readings(Recordset &rs)
{
    QStringList out;
    for (int i = 0; i < rs.RecordCount(); ++i)
        out.append(rs.At(i).text(rs.FieldIndex(QStringLiteral("reading"))));
    return out;
}

} // namespace

// QtTest calls init and cleanup around each test function, and around each data row of one, so no
// test sees another's writes.
class RecordsetTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Kept beside the connection so that a test can close m_db and open the same file again,
    // read-only or as an existing one.
    QString m_path;
    // Shared by the tests, open from init to cleanup. Update and Delete take no database, so a set
    // writes through the one it was opened on, which has to stay open while the set is in use.
    Database m_db;

    QString path() const { return m_path; }

private Q_SLOTS:
    void init()
    {
        // A data-driven test has the same function name for each of its rows, so the file of the
        // row before may still be there and has to go before the table is created.
        m_path = m_dir.filePath(QStringLiteral("rs-%1.db").arg(QLatin1String(QTest::currentTestFunction())));
        QFile::remove(m_path);
        QVERIFY(m_db.open(m_path, Database::OpenMode::Create));
        // The order of the columns matters: several tests use 0, 1 and 2 for name, reading and
        // flag. The CHECK gives the tests a write that SQLite refuses; a NULL name passes it,
        // since length(NULL) is NULL.
        QVERIFY(m_db.execute(QStringLiteral(
            "CREATE TABLE words (name TEXT CHECK (length(name) <= 10), reading TEXT, "
            "flag BOOLEAN DEFAULT 0)")));
        // The flag is left out and takes its default 0, while an invalid QVariant binds the
        // missing name as NULL.
        for (const auto &row : Rows)
            QVERIFY(m_db.execute(QStringLiteral("INSERT INTO words (name, reading) VALUES (?, ?)"),
                                 {row[0] ? QVariant(QString::fromUtf8(row[0])) : QVariant(),
                                  QString::fromUtf8(row[1])}));
        // A sixth row whose flag is explicitly NULL, which the column default does not replace.
        QVERIFY(m_db.execute(QStringLiteral("INSERT INTO words (name, reading, flag) VALUES ('d', '6', NULL)")));
    }

    void cleanup() { m_db.close(); }

    // By name the order is NULL (4), A (2), a (3), b (1), c (5), d (6). A and a tie once case is
    // ignored, and 2 comes before 3 because it was inserted first.
    void sortOrderNullFirstCaseIgnoredTiesInTableOrder()
    {
        Recordset rs;
        QVERIFY2(rs.Open(m_db, QStringLiteral("words"), {QStringLiteral("name")}), qPrintable(rs.lastError()));
        QCOMPARE(readings(rs), QStringLiteral("4 2 3 1 5 6").split(QLatin1Char(' ')));
        QCOMPARE(rs.AbsolutePosition(), 0);
        QVERIFY(!rs.IsBOF());
        QVERIFY(!rs.IsEOF());
    }

    void nullReadsAsEmptyAndFalse()
    {
        Recordset rs;
        QVERIFY(rs.Open(m_db, QStringLiteral("words"), {QStringLiteral("name")}));
        QVERIFY(rs.Value(QStringLiteral("name")).isNull());
        QCOMPARE(rs.Text(QStringLiteral("name")), QString());
        // Needed besides the comparison above, which a null QString would pass too: Text turns
        // NULL into an empty string that is not null.
        QVERIFY(!rs.Text(QStringLiteral("name")).isNull());
        rs.MoveLast(); // 'd' with flag NULL
        QCOMPARE(rs.Text(QStringLiteral("name")), QStringLiteral("d"));
        QCOMPARE(rs.Boolean(QStringLiteral("flag")), false);
    }

    void movesAndEnds()
    {
        Recordset rs;
        QVERIFY(rs.Open(m_db, QStringLiteral("words")));
        // One step back from the first record gives position -1, and one step forward from there
        // returns to 0 rather than 1.
        rs.MovePrevious();
        QVERIFY(rs.IsBOF());
        QCOMPARE(rs.AbsolutePosition(), -1);
        rs.MoveNext();
        QCOMPARE(rs.AbsolutePosition(), 0);
        rs.MoveLast();
        rs.MoveNext();
        QVERIFY(rs.IsEOF());
        QVERIFY(!rs.HasCurrent());
        // An absolute move works from the end as well. The set is unsorted here, so position 2 is
        // the third row inserted.
        QVERIFY(rs.SetAbsolutePosition(2));
        QCOMPARE(rs.Text(QStringLiteral("reading")), QStringLiteral("3"));
        // Valid positions are 0 to 5. A refused move leaves the cursor where it was.
        QVERIFY(!rs.SetAbsolutePosition(6));
        QCOMPARE(rs.AbsolutePosition(), 2);
    }

    void emptyTableIsBothEnds()
    {
        QVERIFY(m_db.execute(QStringLiteral("DELETE FROM words")));
        Recordset rs;
        QVERIFY(rs.Open(m_db, QStringLiteral("words"), {QStringLiteral("name")}));
        QCOMPARE(rs.RecordCount(), 0);
        QVERIFY(rs.IsBOF() && rs.IsEOF());
        // Edit and Delete need a current record, and an empty set has none.
        QVERIFY(!rs.Edit());
        QVERIFY(!rs.Delete());
    }

    void addedRecordGoesLastAndCurrentStays()
    {
        Recordset rs;
        QVERIFY(rs.Open(m_db, QStringLiteral("words"), {QStringLiteral("name")}));
        QVERIFY(rs.SetAbsolutePosition(1));
        QVERIFY(rs.AddNew());
        // Thirteen characters, over the limit of 10. The refused Update adds no record, and the
        // next AddNew can start without any step to cancel this one.
        QVERIFY(rs.SetValue(QStringLiteral("name"), QStringLiteral("0 sorts first")));
        QVERIFY(!rs.Update()); // the column refuses names over 10 characters
        QCOMPARE(rs.RecordCount(), 6);
        QVERIFY(rs.AddNew());
        QVERIFY(rs.SetValue(QStringLiteral("name"), QStringLiteral("0")));
        QVERIFY2(rs.Update(), qPrintable(rs.lastError()));
        QCOMPARE(rs.RecordCount(), 7);
        // The new record is appended at 6 although "0" would sort near the front, so the cursor at
        // 1 still stands on the same record.
        QCOMPARE(rs.AbsolutePosition(), 1);
        QCOMPARE(rs.At(6).text(rs.FieldIndex(QStringLiteral("name"))), QStringLiteral("0"));
        // A record added with no value gets the column defaults.
        QVERIFY(rs.AddNew());
        QVERIFY(rs.Update());
        QCOMPARE(rs.RecordCount(), 8);
        QVERIFY(rs.At(7).isNull(rs.FieldIndex(QStringLiteral("name"))));
        QCOMPARE(rs.At(7).boolean(rs.FieldIndex(QStringLiteral("flag"))), false);
        // A NULL flag would read as false too, so only this check shows that the default 0 reached
        // the set.
        QVERIFY(!rs.At(7).isNull(rs.FieldIndex(QStringLiteral("flag"))));
        // Reopened, the record takes its sorted place.
        Recordset again;
        // The two records with a NULL name, reading "4" and the one added without values, take
        // positions 0 and 1, so "0" comes at 2.
        QVERIFY(again.Open(m_db, QStringLiteral("words"), {QStringLiteral("name")}));
        QCOMPARE(again.At(2).text(again.FieldIndex(QStringLiteral("name"))), QStringLiteral("0"));
    }

    // The added record takes position 6, where the end was before; the cursor has to move along
    // with the end instead of landing on the new record.
    void addNewAtEndStaysAtEnd()
    {
        Recordset rs;
        QVERIFY(rs.Open(m_db, QStringLiteral("words")));
        rs.MoveLast();
        rs.MoveNext();
        QVERIFY(rs.IsEOF());
        QVERIFY(rs.AddNew());
        QVERIFY(rs.Update());
        QVERIFY(rs.IsEOF());
    }

    void deleteShiftsPositions()
    {
        Recordset rs;
        QVERIFY(rs.Open(m_db, QStringLiteral("words"), {QStringLiteral("name")}));
        QVERIFY(rs.SetAbsolutePosition(2)); // reading 3
        QVERIFY(rs.Delete());
        QCOMPARE(rs.RecordCount(), 5);
        // After a delete the cursor stands on no record until it is moved, so Edit has nothing to
        // work on.
        QVERIFY(!rs.HasCurrent());
        QVERIFY(!rs.Edit());
        QCOMPARE(readings(rs), QStringLiteral("4 2 1 5 6").split(QLatin1Char(' ')));
        // The followers have already moved up by one: "1" went from 3 to 2, and MoveNext must stop
        // there instead of going on to "5" at 3.
        rs.MoveNext(); // the record that followed the deleted one
        QCOMPARE(rs.AbsolutePosition(), 2);
        QCOMPARE(rs.Text(QStringLiteral("reading")), QStringLiteral("1"));
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT count(*) FROM words WHERE reading = '3'")).toInt(), 0);
    }

    // The sort is done at Open. Renaming A to zzz would put it last, after d, but the set keeps it
    // at 1 so that positions held by a caller stay valid across an Update.
    void changedSortKeyKeepsItsPlace()
    {
        Recordset rs;
        QVERIFY(rs.Open(m_db, QStringLiteral("words"), {QStringLiteral("name")}));
        QVERIFY(rs.SetAbsolutePosition(1));
        QVERIFY(rs.Edit());
        QVERIFY(rs.SetValue(QStringLiteral("name"), QStringLiteral("zzz")));
        QCOMPARE(rs.Text(QStringLiteral("name")), QStringLiteral("zzz")); // the edit buffer
        QVERIFY2(rs.Update(), qPrintable(rs.lastError()));
        QCOMPARE(rs.AbsolutePosition(), 1);
        QCOMPARE(rs.Text(QStringLiteral("name")), QStringLiteral("zzz"));
        QCOMPARE(readings(rs), QStringLiteral("4 2 3 1 5 6").split(QLatin1Char(' ')));
    }

    // Each record keeps the row id it has in the file through sorting, adding and deleting.
    void rowIdsFollowTheirRecords()
    {
        Recordset rs;
        QVERIFY(rs.Open(m_db, QStringLiteral("words"), {QStringLiteral("name")}));
        // Asks the file rather than the set, so the two are compared independently. It relies on
        // each reading being unique in the table.
        const auto rowidOf = [&](const char *reading) {
            return m_db.scalar(QStringLiteral("SELECT rowid FROM words WHERE reading = ?"),
                               {QString::fromUtf8(reading)}).toLongLong();
        };
        // Sorted: "4 2 3 1 5 6", so the file's first row ("1") is at position 3.
        QCOMPARE(rs.RowIdAt(3), rowidOf("1"));
        QCOMPARE(rs.RowIdAt(0), rowidOf("4"));
        QVERIFY(rs.SetAbsolutePosition(2));
        QCOMPARE(rs.RowId(), rowidOf("3"));

        QVERIFY(rs.AddNew());
        QVERIFY(rs.SetValue(QStringLiteral("reading"), QStringLiteral("7")));
        QVERIFY(rs.Update());
        // The id that SQLite gave the new row has to be taken over by the set when the record is
        // appended.
        QCOMPARE(rs.RowIdAt(6), rowidOf("7"));
        QCOMPARE(rs.RowId(), rowidOf("3")); // the current record stayed

        QVERIFY(rs.Delete());
        QCOMPARE(rs.RowId(), -1); // no current record after a delete
        // With "3" gone the order is 4 2 1 5 6 7, so "1" is at 2, "5" at 3 and "7" at 5.
        QCOMPARE(rs.PositionOfRowId(rowidOf("1")), 2);
        QCOMPARE(rs.PositionOfRowId(rowidOf("7")), 5);
        QCOMPARE(rs.PositionOfRowId(rowidOf("5")), 3);
        // Six records are left, so 6 is one past the last. Positions out of range and unknown row
        // ids both give -1.
        QCOMPARE(rs.RowIdAt(6), -1);
        QCOMPARE(rs.RowIdAt(-1), -1);
        QVERIFY(rs.SetAbsolutePosition(rs.PositionOfRowId(rowidOf("6"))));
        QCOMPARE(rs.Text(QStringLiteral("reading")), QStringLiteral("6"));
        QCOMPARE(rs.PositionOfRowId(9999), -1);
    }

    void failedWriteLeavesTheRecord()
    {
        Recordset rs;
        QVERIFY(rs.Open(m_db, QStringLiteral("words"), {QStringLiteral("name")}));
        QVERIFY(rs.SetAbsolutePosition(1));
        QVERIFY(rs.Edit());
        // This value is valid by itself. Both fields go to the file in one Update, so the refused
        // name must keep the reading from changing as well.
        QVERIFY(rs.SetValue(QStringLiteral("reading"), QStringLiteral("changed")));
        QVERIFY(rs.SetValue(QStringLiteral("name"), QStringLiteral("far too long for the column")));
        QVERIFY(!rs.Update());
        QVERIFY(rs.lastError().contains(QStringLiteral("CHECK"), Qt::CaseInsensitive));
        // This is SQLite's extended code, which tells a failed CHECK from other constraint
        // failures.
        QCOMPARE(rs.lastErrorCode(), SQLITE_CONSTRAINT_CHECK); // the kind, for the programs to word
        QCOMPARE(rs.Text(QStringLiteral("name")), QStringLiteral("A"));
        QCOMPARE(rs.Text(QStringLiteral("reading")), QStringLiteral("2"));
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT count(*) FROM words WHERE reading = 'changed'")).toInt(), 0);
        // A failed Update also ends the edit and drops its buffer, so the reads above show the
        // stored record again. Another try starts with a new Edit.
        QCOMPARE(rs.editMode(), Recordset::EditMode::None);
    }

    void writeToReadOnlyFileIsReported()
    {
        // The fixture's writable connection is closed first, so the set works through the
        // read-only one alone.
        m_db.close();
        Database readOnly;
        QVERIFY(readOnly.open(path(), Database::OpenMode::ReadOnly));
        Recordset rs;
        QVERIFY(rs.Open(readOnly, QStringLiteral("words")));
        // Edit and AddNew succeed even on a read-only file, since they only begin a change in
        // memory; the refusal comes with Update or Delete.
        QVERIFY(rs.Edit());
        QVERIFY(rs.SetValue(QStringLiteral("reading"), QStringLiteral("x")));
        QVERIFY(!rs.Update());
        // SQLite keeps the primary code in the low byte and details above it. The mask accepts any
        // read-only variant.
        QCOMPARE(rs.lastErrorCode() & 0xff, SQLITE_READONLY);
        QCOMPARE(rs.Text(QStringLiteral("reading")), QStringLiteral("1"));
        QVERIFY(!rs.Delete());
        QCOMPARE(rs.lastErrorCode() & 0xff, SQLITE_READONLY);
        QCOMPARE(rs.RecordCount(), 6);
        QVERIFY(rs.AddNew());
        QVERIFY(!rs.Update());
        QCOMPARE(rs.lastErrorCode() & 0xff, SQLITE_READONLY);
        QCOMPARE(rs.RecordCount(), 6);
        // A failure of the record set's own carries no code of an earlier one.
        rs.MoveLast();
        rs.MoveNext();
        QVERIFY(!rs.Delete());
        QCOMPARE(rs.lastErrorCode(), 0);
    }

    void findFirstAndNext()
    {
        Recordset rs;
        QVERIFY(rs.Open(m_db, QStringLiteral("words"), {QStringLiteral("name")}));
        const int name = rs.FieldIndex(QStringLiteral("name"));
        const auto isA = [name](const RecordView &r) {
            return r.text(name).compare(QLatin1String("a"), Qt::CaseInsensitive) == 0;
        };
        // Starts from the far end to show that FindFirst searches from the first record, not from
        // the cursor.
        rs.MoveLast();
        QVERIFY(rs.FindFirst(isA));
        QCOMPARE(rs.AbsolutePosition(), 1);
        QVERIFY(!rs.NoMatch());
        // The search begins after the current record, otherwise it would find position 1 again.
        QVERIFY(rs.FindNext(isA));
        QCOMPARE(rs.AbsolutePosition(), 2);
        QVERIFY(!rs.FindNext(isA));
        QVERIFY(rs.NoMatch());
        QCOMPARE(rs.AbsolutePosition(), 2); // stays
        // The first record is examined too.
        QVERIFY(rs.FindFirst([name](const RecordView &r) { return r.isNull(name); }));
        QCOMPARE(rs.AbsolutePosition(), 0);
    }

    void filterAtOpen()
    {
        Recordset rs;
        // The filter is handed to Open, before the set can be asked for a FieldIndex, so it names
        // flag by its number. The NULL flag of "6" reads as false, which keeps that record in.
        const auto unflagged = [](const RecordView &r) { return !r.boolean(2); };
        QVERIFY(m_db.execute(QStringLiteral("UPDATE words SET flag = 1 WHERE reading = '5'")));
        QVERIFY(rs.Open(m_db, QStringLiteral("words"), {QStringLiteral("name")}, unflagged));
        QCOMPARE(readings(rs), QStringLiteral("4 2 3 1 6").split(QLatin1Char(' ')));
    }

    // A large table is read by several connections at once: the result must be the same
    // as one connection's, whatever the row ids.
    void largeTableReadsWhole()
    {
        QVERIFY(m_db.execute(QStringLiteral("DELETE FROM words")));
        // One transaction for the 60000 inserts; without it SQLite would commit each of them
        // separately.
        QVERIFY(m_db.beginTransaction());
        const int rows = 60000;
        // The first row gets the lowest possible id, the others ids 1000 apart just below the
        // highest: i = 1 is 59999000 below it, i = 59999 is 1000 below. Highest minus lowest
        // overflows a qint64, and an even split of the id range would put nearly all rows in one
        // part. Names run from n060000 down to n000001, padded with zeros so that text order is
        // number order.
        for (int i = 0; i < rows; ++i) {
            // Row ids spread over the whole range, names in reverse order of insertion.
            const qint64 rowid = i == 0 ? std::numeric_limits<qint64>::min()
                                        : std::numeric_limits<qint64>::max() - qint64(rows - i) * 1000;
            QVERIFY(m_db.execute(QStringLiteral("INSERT INTO words (rowid, name, reading, flag) VALUES (?, ?, ?, ?)"),
                                 {rowid, QStringLiteral("n%1").arg(rows - i, 6, 10, QLatin1Char('0')),
                                  QString::number(i), i % 3 == 0}));
        }
        QVERIFY(m_db.commit());
        m_db.close();
        QVERIFY(m_db.open(path())); // opened on an existing file, as the programs do
        Recordset rs;
        QVERIFY2(rs.Open(m_db, QStringLiteral("words"), {QStringLiteral("name")}), qPrintable(rs.lastError()));
        QCOMPARE(rs.RecordCount(), rows);
        const int reading = rs.FieldIndex(QStringLiteral("reading"));
        // Sorted by name, the last row inserted comes first: position 0 reads 59999 and position
        // 59999 reads 0.
        for (int p = 0; p < rows; ++p)
            QCOMPARE(rs.At(p).text(reading).toInt(), rows - 1 - p);
        Recordset filtered;
        // Without sort fields the set keeps row id order, which here is insertion order. The flag
        // is set where i is divisible by 3, so position p reads 3 * p.
        QVERIFY(filtered.Open(m_db, QStringLiteral("words"), {}, [](const RecordView &r) { return r.boolean(2); }));
        QCOMPARE(filtered.RecordCount(), rows / 3);
        QCOMPARE(filtered.At(1).text(reading), QStringLiteral("3"));
        // Written rows stay readable next to the loaded ones.
        QVERIFY(filtered.SetAbsolutePosition(5));
        QVERIFY(filtered.Edit());
        QVERIFY(filtered.SetValue(QStringLiteral("reading"), QStringLiteral("edited")));
        QVERIFY(filtered.Update());
        QCOMPARE(filtered.At(5).text(reading), QStringLiteral("edited"));
        // The neighbour of the edited record, 6 * 3 = 18, must not be disturbed by the write.
        QCOMPARE(filtered.At(6).text(reading), QStringLiteral("18"));
    }

    // Integers are packed in as few bytes as hold them: every width and sign reads back, as
    // read from the file and as written by Update.
    void integersOfEveryWidthReadBack_data()
    {
        QTest::addColumn<qint64>("value");
        // The values sit on both sides of the signed limits of one, two and four bytes: 127 fits
        // one byte, 128 and -129 need two. 255 and 65535 would come back as -1 if they were stored
        // in one or two bytes and read as signed.
        const qint64 values[] = {0, 1, -1, 127, 128, -128, -129, 255, 32767, 32768, -32768, -32769,
                                 65535, 2147483647LL, 2147483648LL, -2147483648LL, -2147483649LL,
                                 std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min()};
        for (qint64 value : values)
            QTest::newRow(qPrintable(QString::number(value))) << value;
    }
    void integersOfEveryWidthReadBack()
    {
        QFETCH(qint64, value);
        // Written straight to the file, so the first checks cover loading; the second half sends
        // the same value through Update on the neighbouring record.
        QVERIFY(m_db.execute(QStringLiteral("UPDATE words SET flag = ? WHERE reading = '1'"), {value}));
        Recordset rs;
        QVERIFY(rs.Open(m_db, QStringLiteral("words"), {QStringLiteral("reading")}));
        const int flag = rs.FieldIndex(QStringLiteral("flag"));
        QCOMPARE(rs.At(0).integer(flag), value);
        QCOMPARE(rs.At(0).value(flag), QVariant(value));
        QCOMPARE(rs.At(0).text(flag), QString::number(value));
        QCOMPARE(rs.At(0).boolean(flag), value != 0);
        QCOMPARE(rs.At(1).integer(flag), 0); // the default next to it
        QVERIFY(rs.SetAbsolutePosition(1));
        QVERIFY(rs.Edit());
        QVERIFY(rs.SetValue(QStringLiteral("flag"), value));
        QVERIFY(rs.Update());
        QCOMPARE(rs.At(1).integer(flag), value);
        QCOMPARE(rs.At(1).text(rs.FieldIndex(QStringLiteral("reading"))), QStringLiteral("2"));
    }

    // A row whose fields all fit 13 bits of length has a narrower header than one that
    // holds a longer field; both kinds of row read back whole, side by side, as read from
    // the file and as written by Update.
    void rowsWithShortAndLongFieldsReadBack_data()
    {
        QTest::addColumn<int>("length");
        // 8191 is 2^13 - 1, the largest length that 13 bits hold; 8192 needs a fourteenth.
        QTest::newRow("longest narrow") << 8191;
        QTest::newRow("shortest wide") << 8192;
        QTest::newRow("long") << 100000;
    }
    void rowsWithShortAndLongFieldsReadBack()
    {
        QFETCH(int, length);
        // The length includes the closing 1, which makes a text cut short at its end or joined to
        // its neighbour visible.
        const QString text = QString(length - 1, QLatin1Char('x')) + QLatin1Char('1');
        // SQLite's = respects case, so the row named a is left alone and serves as the short
        // neighbour.
        QVERIFY(m_db.execute(QStringLiteral("UPDATE words SET reading = ?, flag = -300 WHERE name = 'A'"), {text}));
        Recordset rs;
        QVERIFY(rs.Open(m_db, QStringLiteral("words"), {QStringLiteral("name")}));
        // Fetches a new view on each call, so a check after Update sees the rewritten row. A
        // failing QCOMPARE returns from the lambda alone; the failure is recorded while the test
        // goes on.
        const auto check = [&](int position, const QString &name, const QString &reading, qint64 flag) {
            const RecordView row = rs.At(position);
            QCOMPARE(row.text(0), name);
            QCOMPARE(row.text(1), reading);
            QCOMPARE(row.integer(2), flag);
        };
        check(1, QStringLiteral("A"), text, -300);
        check(2, QStringLiteral("a"), QStringLiteral("3"), 0);
        QVERIFY(rs.SetAbsolutePosition(2));
        QVERIFY(rs.Edit());
        // One character longer than the loaded text: with 8191 the row written here has 8192 and
        // crosses to the wide header, next to a row that still has the narrow one.
        QVERIFY(rs.SetValue(QStringLiteral("reading"), QString(text + QLatin1Char('2'))));
        QVERIFY(rs.SetValue(QStringLiteral("flag"), 70000));
        QVERIFY(rs.Update());
        check(2, QStringLiteral("a"), text + QLatin1Char('2'), 70000);
        QVERIFY(rs.SetAbsolutePosition(1));
        QVERIFY(rs.Edit());
        // The opposite change, from a long field to a short one. The flag is not set in this edit
        // and must survive the rewriting of its row.
        QVERIFY(rs.SetValue(QStringLiteral("reading"), QStringLiteral("short")));
        QVERIFY(rs.Update());
        check(1, QStringLiteral("A"), QStringLiteral("short"), -300);
        check(3, QStringLiteral("b"), QStringLiteral("1"), 0);
    }

    // A text equal to an earlier text of its row is stored once; every column still reads
    // as itself, also after either of them is written.
    void repeatedTextsReadAsThemselves()
    {
        // Columns c and d have no declared type, so SQLite keeps a blob or a text in them as it
        // was bound.
        QVERIFY(m_db.execute(QStringLiteral("CREATE TABLE pairs (k INTEGER, a TEXT, b TEXT, c, d)")));
        // The first row repeats one text four times. The second has a near miss (abd) and a blob
        // with the same bytes as a text, the third empty texts around a NULL. A null QString is
        // stored as empty text; an invalid QVariant is stored as NULL.
        const QVariantList rows[] = {
            {1, QStringLiteral("かな"), QStringLiteral("かな"), QStringLiteral("かな"), QStringLiteral("かな")},
            {2, QStringLiteral("abc"), QStringLiteral("abd"), QByteArray("abc"), QStringLiteral("abc")},
            {3, QString(), QString(), QVariant(), QStringLiteral("")},
        };
        for (const QVariantList &row : rows)
            QVERIFY(m_db.execute(QStringLiteral("INSERT INTO pairs VALUES (?, ?, ?, ?, ?)"), row));
        Recordset rs;
        QVERIFY(rs.Open(m_db, QStringLiteral("pairs"), {QStringLiteral("k")}));
        // Each text column as "kind:text".
        const auto texts = [&](int position) {
            QStringList out;
            const RecordView row = rs.At(position);
            // Starts at 1 to pass over k, the sort key.
            for (int c = 1; c < 5; ++c)
                out.append(QString::number(int(row.kind(c))) + QLatin1Char(':') + QString::fromUtf8(row.utf8(c)));
            return out.join(QLatin1Char(' '));
        };
        QCOMPARE(texts(0), QStringLiteral("3:かな 3:かな 3:かな 3:かな"));
        // Kind 3 is text, 4 a blob and 0 NULL. The blob in c has the bytes of a but must keep its
        // own kind, so equal bytes alone do not make a repeat.
        QCOMPARE(texts(1), QStringLiteral("3:abc 3:abd 4:abc 3:abc"));
        QCOMPARE(texts(2), QStringLiteral("3: 3: 0: 3:"));
        QCOMPARE(rs.At(0).value(3), QVariant(QStringLiteral("かな")));
        QCOMPARE(rs.At(1).value(3), QVariant(QByteArray("abc")));
        // Writing the original leaves the repeats as they were, and the other way round.
        QVERIFY(rs.SetAbsolutePosition(0));
        QVERIFY(rs.Edit());
        // The first text of the row changes while b, c and d still equal its old value; they must
        // not follow it.
        QVERIFY(rs.SetValue(QStringLiteral("a"), QStringLiteral("かなx")));
        QVERIFY(rs.Update());
        QCOMPARE(texts(0), QStringLiteral("3:かなx 3:かな 3:かな 3:かな"));
        QVERIFY(rs.Edit());
        // Now the repeats change: c becomes equal to the new a, d differs from all the others, and
        // b keeps the old text.
        QVERIFY(rs.SetValue(QStringLiteral("c"), QStringLiteral("かなx")));
        QVERIFY(rs.SetValue(QStringLiteral("d"), QStringLiteral("y")));
        QVERIFY(rs.Update());
        QCOMPARE(texts(0), QStringLiteral("3:かなx 3:かな 3:かなx 3:y"));
        QCOMPARE(rs.Text(QStringLiteral("c")), QStringLiteral("かなx"));
    }

    void unknownTableOrColumn()
    {
        Recordset rs;
        QVERIFY(!rs.Open(m_db, QStringLiteral("nothing")));
        QVERIFY(!rs.lastError().isEmpty());
        // An unknown sort field makes Open fail as an unknown table does. The same object can be
        // opened again afterwards.
        QVERIFY(!rs.Open(m_db, QStringLiteral("words"), {QStringLiteral("nope")}));
        QVERIFY(rs.Open(m_db, QStringLiteral("words")));
        QVERIFY(rs.Edit());
        // A wrong column name is refused here already, before Update is reached.
        QVERIFY(!rs.SetValue(QStringLiteral("nope"), 1));
    }
};

YOMIRA_TEST(RecordsetTest)
#include "tst_Recordset.moc"
