/*
 * Checks that CopyTo writes a complete copy of an open dictionary under another name, and that
 * OpenCopyOf opens such a copy, taking over the original's loaded records when they still describe
 * the file. Second SQLite connections, one of them in a thread, play the part of other programs
 * writing at the same time. A copy is judged from outside, by SQLite's integrity check, its row
 * count and a separate Open that reads it afresh. The tests of refused copies check that the
 * source or the target is unharmed and that the open file goes on working.
 */
#include "dictfile/DictionaryFile.h"
#include "TestRegistry.h"
#include "DictionaryFixture.h"

#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <chrono>
#include <thread>
#include <unistd.h>

using namespace DictionaryFixture;

// Save As: a whole copy of the open dictionary file, consistent whatever else writes to it.
class DictionaryFileCopyTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Gives "ok" for a sound database and otherwise the open error or what SQLite found, so a
    // failed comparison prints the cause. Opening read-only keeps the check from changing the
    // copy.
    static QString integrity(const QString &path)
    {
        Database db;
        if (!db.open(path, Database::OpenMode::ReadOnly))
            return db.lastError();
        return db.scalar(QStringLiteral("PRAGMA integrity_check")).toString();
    }

    // Finds files whose name is the target's plus a dot and more, such as a temporary file left
    // beside it. The target itself does not match, since the pattern wants a dot after its full
    // name.
    QStringList leftovers(const QString &name) const
    {
        return QDir(m_dir.path()).entryList({name + QStringLiteral(".*")}, QDir::Files | QDir::Hidden);
    }

private Q_SLOTS:
    void copyHoldsWhatWasCommitted()
    {
        const QString path = m_dir.filePath(QStringLiteral("source.yomira"));
        QVERIFY(makeDictionary(path, {entry(QStringLiteral("a"), QStringLiteral("亜")),
                                      entry(QStringLiteral("c"), QStringLiteral("字")),
                                      entry(QStringLiteral("b"), QStringLiteral("火"))}));
        DictionaryFile file;
        QVERIFY(file.Open(path, password(), DictionaryFile::Order::Editor, DictionaryFile::Writing::Required));
        QVERIFY(file.records().SetAbsolutePosition(1)); // "b", the file's third row
        EntryRecord page;
        page.jiaming = QStringLiteral("written");
        QVERIFY(file.WriteEntryPage(page));
        // The new reading can move the record to another position in the sorted set. Its row id
        // stays the same, so that is what the test uses to find it in the copy.
        const qint64 writtenRow = file.records().RowId();

        // Another program is in the middle of a write to the same file.
        Database other;
        QVERIFY(other.open(path));
        QVERIFY(other.beginTransaction());
        // This transaction stays open while the copy is made. The copy must show neither the new
        // row nor the changed written forms, and it must not stop the other program from
        // committing afterwards.
        QVERIFY(other.execute(QStringLiteral("INSERT INTO zhubiao (jiaming) VALUES ('uncommitted')")));
        QVERIFY(other.execute(QStringLiteral("UPDATE zhubiao SET hanzi = 'changed'")));

        const QString target = m_dir.filePath(QStringLiteral("copy.yomira"));
        QVERIFY2(file.CopyTo(target), qPrintable(file.lastError()));
        QVERIFY(other.commit());

        QCOMPARE(integrity(target), QStringLiteral("ok"));
        // The copy keeps the three committed rows, while the source has four once the other
        // program has committed.
        QCOMPARE(rowCount(target), 3);
        QCOMPARE(rowCount(path), 4);
        QVERIFY(leftovers(QStringLiteral("copy.yomira")).isEmpty());

        // The copy is a dictionary of this installation, writable, with the same row ids.
        DictionaryFile copy;
        QVERIFY2(copy.Open(target, password(), DictionaryFile::Order::Editor, DictionaryFile::Writing::Required),
                 qPrintable(copy.lastError()));
        const int position = copy.records().PositionOfRowId(writtenRow);
        QVERIFY(position >= 0);
        QCOMPARE(copy.EntryAt(position).jiaming, QStringLiteral("written"));
        // The uncommitted UPDATE touched every row of the source, so each record of the copy is
        // looked at.
        for (int i = 0; i < copy.records().RecordCount(); ++i)
            QVERIFY(copy.EntryAt(i).hanzi != QStringLiteral("changed"));
    }

    // Copies taken while another connection commits batches of five rows hold whole batches.
    void copiesWhileAnotherConnectionWrites()
    {
        const QString path = m_dir.filePath(QStringLiteral("busy.yomira"));
        QVERIFY(makeDictionary(path, 50, QStringLiteral("entry")));
        DictionaryFile file;
        QVERIFY(file.Open(path, password(), DictionaryFile::Order::Editor));

        // Another program that writes again and again, with a breath between its writes as
        // any program has (one that never pauses would keep every reader out).
        std::atomic<bool> stop{false};
        // Counts committed batches only. If the thread cannot open the file it ends at once, the
        // count stays at 0, and the wait below fails the test.
        std::atomic<int> batches{0};
        std::thread writer([&] {
            Database db;
            if (!db.open(path))
                return;
            while (!stop) {
                // A transaction may fail to begin while a copy is reading. The writer then just
                // sleeps and tries again.
                if (db.beginTransaction()) {
                    bool written = true;
                    // Five rows of 2000 characters come to about 10 KB, more than one page at
                    // SQLite's default page size, so a copy taken in the middle of a batch could
                    // also mix old and new pages.
                    for (int i = 0; i < 5 && written; ++i)
                        written = db.execute(QStringLiteral("INSERT INTO zhubiao (jiaming, jieshi) VALUES (?, ?)"),
                                             {QStringLiteral("w"), QString(2000, QLatin1Char('x'))});
                    if (written && db.commit())
                        ++batches;
                    else
                        db.rollback();
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
        // A failed QVERIFY returns from the function, and destroying a std::thread that was not
        // joined ends the whole program. The guard is declared after the thread and therefore runs
        // before its destructor: it sets the flag first, then waits for the loop to finish.
        const auto joinWriter = qScopeGuard([&] {
            stop = true;
            writer.join();
        });
        QTRY_VERIFY_WITH_TIMEOUT(batches > 0, 20000); // the writer is under way, however loaded the machine
        for (int i = 0; i < 8; ++i) {
            const QString target = m_dir.filePath(QStringLiteral("busy-copy-%1.yomira").arg(i));
            QVERIFY2(file.CopyTo(target), qPrintable(file.lastError()));
            QCOMPARE(integrity(target), QStringLiteral("ok"));
            const int rows = rowCount(target);
            QVERIFY(rows >= 50);
            // Shows that batches are whole: 65 rows leave 15, three batches, and pass; 63 would
            // leave 13, with a remainder of 3, and fail.
            QCOMPARE((rows - 50) % 5, 0);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        QVERIFY(batches > 0);
    }

    // What the copy shows when its record set comes over from the original: the rows, row
    // ids and order that reading the copy afresh gives, whatever the original did since it
    // was opened.
    void carriedOverRecordsEqualFreshlyReadOnes_data()
    {
        // A change is "add", "write", with the reading to look for and the new one, or "delete"
        // with a reading. The word "last" in place of a reading means the record at the end of the
        // set.
        QTest::addColumn<QStringList>("changes");
        QTest::newRow("as opened") << QStringList{};
        // The position stays the same but the record does not: the page has only a reading, so the
        // other text fields are emptied.
        QTest::newRow("record written, reading kept") << QStringList{"write b b"};
        // The reading 0 sorts before the letters, so the third row of the file becomes the first
        // record.
        QTest::newRow("reading moved to the front") << QStringList{"write c 0"};
        // "c" is the file's third row: as "a" it falls between the two rows "a" of the file.
        QTest::newRow("tie with rows before and after it") << QStringList{"write c a"};
        QTest::newRow("records added") << QStringList{"add", "add"};
        QTest::newRow("added, then written") << QStringList{"add", "write last aa"};
        QTest::newRow("deleted") << QStringList{"delete b"};
        QTest::newRow("all of it") << QStringList{"add", "write c 0", "delete d", "write last a", "add"};
    }

    void carriedOverRecordsEqualFreshlyReadOnes()
    {
        QFETCH(QStringList, changes);
        const QString path = m_dir.filePath(QStringLiteral("carry.yomira"));
        QVERIFY(makeDictionary(path, {entry(QStringLiteral("d"), QStringLiteral("丁")), entry(QStringLiteral("a"), QStringLiteral("亜")),
                                      entry(QStringLiteral("c"), QStringLiteral("字")), entry(QStringLiteral("a"), QStringLiteral("阿")),
                                      entry(QStringLiteral("b"), QStringLiteral("火")), entry(QStringLiteral("e"), QStringLiteral("江"))}));
        DictionaryFile original;
        QVERIFY(original.Open(path, password(), DictionaryFile::Order::Editor, DictionaryFile::Writing::Required));
        Recordset &rs = original.records();
        // Looks in jiamingB, which holds the reading as typed, and gives the first match or -1. An
        // added record has no reading to look for and is reached with "last". Positions are worked
        // out again for each change, because earlier writes and deletions shift them.
        auto positionOf = [&](const QString &reading) {
            if (reading == QLatin1String("last"))
                return rs.RecordCount() - 1;
            for (int i = 0; i < rs.RecordCount(); ++i)
                if (original.EntryAt(i).jiamingB == reading)
                    return i;
            return -1;
        };
        for (const QString &change : changes) {
            const QStringList words = change.split(QLatin1Char(' '));
            if (words[0] == QLatin1String("add")) {
                QVERIFY(original.AddEmptyRecord());
            } else if (words[0] == QLatin1String("write")) {
                QVERIFY(rs.SetAbsolutePosition(positionOf(words[1])));
                EntryRecord page;
                page.jiaming = words[2];
                QVERIFY(original.WriteEntryPage(page));
            } else if (words[0] == QLatin1String("delete")) {
                QVERIFY(rs.SetAbsolutePosition(positionOf(words[1])));
                QVERIFY(original.DeleteCurrentRecord());
            }
        }

        const QString target = m_dir.filePath(QStringLiteral("carry-copy.yomira"));
        QVERIFY2(original.CopyTo(target), qPrintable(original.lastError()));
        DictionaryFile carried;
        // No order is given here: the copy is to show its records in the order of the original.
        // The call needs a target that CopyTo has already written.
        QVERIFY2(carried.OpenCopyOf(original, target, password(), DictionaryFile::Writing::Required),
                 qPrintable(carried.lastError()));
        QVERIFY(!original.records().IsOpen()); // its rows went over
        DictionaryFile fresh;
        // Reads the same file without any help from the original, which makes it the measure for
        // the carried-over records.
        QVERIFY(fresh.Open(target, password(), DictionaryFile::Order::Editor));
        QCOMPARE(carried.records().RecordCount(), fresh.records().RecordCount());
        for (int i = 0; i < fresh.records().RecordCount(); ++i) {
            // Two added records are equal as entries, so comparing contents would miss them
            // changing places. The row ids show it.
            QCOMPARE(carried.records().RowIdAt(i), fresh.records().RowIdAt(i));
            QVERIFY(carried.EntryAt(i) == fresh.EntryAt(i));
        }

        // The copy is written through its carried-over records like any other.
        QVERIFY(carried.records().SetAbsolutePosition(0));
        EntryRecord page;
        page.jiaming = QStringLiteral("after");
        QVERIFY(carried.WriteEntryPage(page));
        QVERIFY(carried.AddEmptyRecord());
        // The fresh object still has the count from when it was opened. Writing a record adds no
        // row and AddEmptyRecord adds one, and counting in the file shows that the addition
        // reached the disk.
        QCOMPARE(rowCount(target), fresh.records().RecordCount() + 1);
        QCOMPARE(integrity(target), QStringLiteral("ok"));
    }

    // Another program wrote to the original since it was opened: its record set no longer
    // tells what the copy holds, so the copy's rows are read, and the original stays open.
    void foreignWriteMakesTheCopyReadAfresh()
    {
        const QString path = m_dir.filePath(QStringLiteral("foreign.yomira"));
        QVERIFY(makeDictionary(path, 3, QStringLiteral("entry")));
        DictionaryFile original;
        QVERIFY(original.Open(path, password(), DictionaryFile::Order::Editor));
        // Written through a separate connection, so the original's record set knows nothing of it
        // and stays at three rows while the file has four.
        QVERIFY(alter(path, QStringLiteral("INSERT INTO zhubiao (jiaming, jiamingB) VALUES ('0', '0')")));

        const QString target = m_dir.filePath(QStringLiteral("foreign-copy.yomira"));
        QVERIFY(original.CopyTo(target));
        DictionaryFile copy;
        QVERIFY2(copy.OpenCopyOf(original, target, password()), qPrintable(copy.lastError()));
        QCOMPARE(copy.records().RecordCount(), 4);
        // The foreign row sorts first because its reading is 0, so it must be in its proper place
        // and not merely added at the end.
        QCOMPARE(copy.EntryAt(0).jiamingB, QStringLiteral("0"));
        QCOMPARE(original.records().RecordCount(), 3);
        // The original kept its records this time, so it can still be worked with. Its set grows
        // from three to four, although the file now has five rows.
        QVERIFY(original.AddEmptyRecord());
        QCOMPARE(original.records().RecordCount(), 4);

        // A copy that is no dictionary of this installation does not open, and takes nothing.
        const QString foreign = m_dir.filePath(QStringLiteral("foreign-other.yomira"));
        QVERIFY(original.CopyTo(foreign));
        // Empties the seal table but leaves it in place. The refusal must be reported as a foreign
        // seal, and the original must still have its four records afterwards.
        QVERIFY(alter(foreign, QStringLiteral("DELETE FROM yomira_seal")));
        DictionaryFile refused;
        QVERIFY(!refused.OpenCopyOf(original, foreign, password()));
        QCOMPARE(refused.openFailure(), DictionaryFile::OpenFailure::ForeignSeal);
        QCOMPARE(original.records().RecordCount(), 4);
    }

    void neverOntoItself_data()
    {
        QTest::addColumn<QString>("alias");
        // An empty alias leaves the target equal to the source path.
        QTest::newRow("its own path") << "";
        QTest::newRow("another spelling") << "dotted";
        QTest::newRow("symbolic link") << "symlink";
        QTest::newRow("hard link") << "hardlink";
    }

    void neverOntoItself()
    {
        QFETCH(QString, alias);
        const QString name = QStringLiteral("self-%1.yomira").arg(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
        const QString path = m_dir.filePath(name);
        QVERIFY(makeDictionary(path, 4, QStringLiteral("entry")));
        QString target = path;
        if (alias == QLatin1String("dotted")) {
            // Names the same file in different characters, so comparing the two paths as plain
            // strings would miss it.
            target = m_dir.path() + QStringLiteral("/./") + name;
        } else if (alias == QLatin1String("symlink")) {
            target = path + QStringLiteral(".link");
            QVERIFY(QFile::link(path, target));
        } else if (alias == QLatin1String("hardlink")) {
            target = path + QStringLiteral(".hard");
            // A hard link has no path to resolve back to the source: both names are equal entries
            // for one file. Only the identity of the file itself, such as its device and inode,
            // gives it away.
            QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(target).constData()), 0);
        }
        DictionaryFile file;
        QVERIFY(file.Open(path, password(), DictionaryFile::Order::Editor));
        const QByteArray before = fileHash(path);
        QVERIFY(!file.CopyTo(target));
        QVERIFY(!file.lastError().isEmpty());
        // The refusal has to come before anything is written, since the target is the very file
        // that is being read.
        QCOMPARE(fileHash(path), before);
        QCOMPARE(file.records().RecordCount(), 4);
        QVERIFY(file.AddEmptyRecord()); // still open and usable
        QCOMPARE(rowCount(path), 5);
    }

    void failedCopyLeavesTheTarget()
    {
        const QString path = m_dir.filePath(QStringLiteral("fail.yomira"));
        QVERIFY(makeDictionary(path, 2, QStringLiteral("entry")));
        DictionaryFile file;
        // With no file open there is nothing to copy, and CopyTo must say so by returning false.
        QVERIFY(!file.CopyTo(m_dir.filePath(QStringLiteral("nothing-open.yomira"))));
        QVERIFY(file.Open(path, password(), DictionaryFile::Order::Editor));

        // A missing folder is a failure and is not created along the way.
        QVERIFY(!file.CopyTo(m_dir.filePath(QStringLiteral("no-such-folder/copy.yomira"))));
        QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("no-such-folder"))));
        // A folder standing under the target's name must be refused and left as a folder.
        const QString folder = m_dir.filePath(QStringLiteral("a-folder.yomira"));
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(!file.CopyTo(folder));
        QVERIFY(QFileInfo(folder).isDir());

        // An existing file is replaced whole.
        const QString existing = m_dir.filePath(QStringLiteral("existing.yomira"));
        // Nine old rows against the two of the source: a result of 2 shows that the old file was
        // replaced, where 11 would mean that rows were added to it.
        QVERIFY(makeDictionary(existing, 9, QStringLiteral("old")));
        QVERIFY2(file.CopyTo(existing), qPrintable(file.lastError()));
        QCOMPARE(rowCount(existing), 2);
        QVERIFY(leftovers(QStringLiteral("existing.yomira")).isEmpty());
    }
};

YOMIRA_TEST(DictionaryFileCopyTest)
#include "tst_DictionaryFileCopy.moc"
