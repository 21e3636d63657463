/*
 * Checks the sentence ErrorReasons::writeCause gives for a pair of SQLite code and message. Each
 * data row holds one pair and the exact sentence expected, and the test slot runs once per row.
 * Related codes share a sentence, an extended code either follows its primary one or has a
 * sentence of its own, and the remaining codes get a general sentence that quotes the message in
 * brackets.
 */
#include "ErrorReasons.h"
#include "TestRegistry.h"

#include <QTest>
#include <sqlite3.h>

// Why a write into the dictionary file failed, said by the kind of failure SQLite's code
// names, whatever words its message happens to hold.
class ErrorReasonsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void writeCauseByKindOfFailure_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("reason");
        const QString inUse = "词库文件正被另一个程序使用，请稍后再试。";
        const QString notAllowed = "词库文件现在不允许写入。";
        QTest::newRow("busy") << SQLITE_BUSY << "database is locked" << inUse;
        // An extended code keeps its primary code in the low byte: SQLITE_BUSY_SNAPSHOT is 517,
        // and 517 & 0xff is 5, SQLITE_BUSY. Comparing the whole number with SQLITE_BUSY would miss
        // this row.
        QTest::newRow("busy, extended") << SQLITE_BUSY_SNAPSHOT << "database is locked" << inUse;
        QTest::newRow("locked table") << SQLITE_LOCKED << "database table is locked" << inUse;
        QTest::newRow("disk full") << SQLITE_FULL << "database or disk is full" << "磁盘已满。";
        QTest::newRow("write error") << SQLITE_IOERR_WRITE << "disk I/O error" << "写入磁盘时出错。";
        QTest::newRow("journal cannot be made") << SQLITE_CANTOPEN << "unable to open database file" << notAllowed;
        QTest::newRow("no permission") << SQLITE_PERM << "access permission denied" << notAllowed;
        const QString readOnly = "attempt to write a readonly database";
        QTest::newRow("read-only") << SQLITE_READONLY << readOnly << notAllowed;
        // The message equals that of the plain read-only row, so the extended code alone selects
        // the folder's sentence. Cutting the code to its low byte before this case is tested would
        // lose it.
        QTest::newRow("folder became read-only")
            << SQLITE_READONLY_DIRECTORY << readOnly << "词库文件所在的文件夹现在不允许写入。";
        QTest::newRow("journal to play back, read-only") << SQLITE_READONLY_ROLLBACK << readOnly << notAllowed;
        QTest::newRow("damaged") << SQLITE_CORRUPT << "database disk image is malformed" << "词库文件已经损坏。";
        // Words of the message say nothing: "full" in a message of another kind is no full disk.
        QTest::newRow("a refusal that says full")
            << SQLITE_CONSTRAINT << "table is full of rules" << "词库文件无法写入（table is full of rules）。";
        QTest::newRow("locked in the words only")
            << SQLITE_ERROR << "no such column: locked" << "词库文件无法写入（no such column: locked）。";
        // Code 0 is SQLITE_OK, so no SQLite failure is named and the message has to carry the
        // reason.
        QTest::newRow("outside SQLite") << 0 << "the record is no longer in the file"
                                        << "词库文件无法写入（the record is no longer in the file）。";
    }
    void writeCauseByKindOfFailure()
    {
        QFETCH(int, code);
        QFETCH(QString, message);
        QFETCH(QString, reason);
        QCOMPARE(ErrorReasons::writeCause(code, message), reason);
    }
};

YOMIRA_TEST(ErrorReasonsTest)
#include "tst_ErrorReasons.moc"
