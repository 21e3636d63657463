#include "notebook/NotebookTable.h"
#include "Database.h"
#include "NotebookFixture.h"
#include "Recordset.h"
#include "TestRegistry.h"

#include <QTemporaryDir>
#include <QTest>
#include <sqlite3.h>

using NotebookFixture::keysOf;
using NotebookFixture::makeNotebookFile;

// The notebook's rows without pages, as the drill uses them.
class NotebookTableTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_path;
    Database m_db;
    Recordset m_rows;

    bool openWith(const QStringList &keys)
    {
        m_rows.Close();
        m_db.close();
        m_path = m_dir.filePath(QStringLiteral("%1.MDB").arg(QLatin1String(QTest::currentTestFunction())));
        QFile::remove(m_path);
        return makeNotebookFile(m_path, keys) && m_db.open(m_path);
    }

private Q_SLOTS:
    void keysInKeyOrder()
    {
        QVERIFY(openWith({QStringLiteral("そう┈ぞう%|RH"), QStringLiteral("かく%書く|RH"), QString()}));
        NotebookTable table(m_db, m_rows);
        QVERIFY2(table.open(), qPrintable(table.lastError()));
        // A row without a value sorts first and reads as an empty key.
        QCOMPARE(table.keys(), (QStringList{QString(), QStringLiteral("かく%書く|RH"), QStringLiteral("そう┈ぞう%|RH")}));
    }

    void lookUpIgnoresLetterCaseOnly_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("found"); // the stored key, or empty when none matches
        QTest::newRow("same") << "abc%ABC|RH" << "abc%ABC|RH";
        QTest::newRow("other case") << "ABC%abc|rh" << "abc%ABC|RH";
        QTest::newRow("quote") << "it's%|RH" << "it's%|RH";
        QTest::newRow("prefix only") << "abc%ABC" << "";
        QTest::newRow("katakana is not hiragana") << "カク%書く|RH" << "";
        QTest::newRow("empty") << "" << "";
    }

    void lookUpIgnoresLetterCaseOnly()
    {
        QFETCH(QString, key);
        QFETCH(QString, found);
        QVERIFY(openWith({QStringLiteral("かく%書く|RH"), QStringLiteral("abc%ABC|RH"), QStringLiteral("it's%|RH")}));
        NotebookTable table(m_db, m_rows);
        QString stored;
        QCOMPARE(table.lookUp(key, &stored),
                 found.isEmpty() ? NotebookTable::Lookup::Absent : NotebookTable::Lookup::Present);
        QCOMPARE(stored, found);
    }

    // Changes go to the file by key, whatever the record set read before: a key another
    // program added is not added twice, one it deleted is not deleted again, and a delete
    // takes the row of its own key only.
    void changesActOnTheFileByKey()
    {
        QVERIFY(openWith({QStringLiteral("b%|RH"), QStringLiteral("d%|RH")}));
        NotebookTable table(m_db, m_rows);
        QVERIFY(table.open());
        using Change = NotebookTable::Change;

        QCOMPARE(table.add(QStringLiteral("a%|RH")), Change::Done);
        QCOMPARE(table.add(QStringLiteral("A%|rh")), Change::Unchanged);
        QCOMPARE(keysOf(m_path), (QStringList{"b%|RH", "d%|RH", "a%|RH"}));

        // Another connection deletes a and adds e, which takes a's row id.
        Database other;
        QVERIFY(other.open(m_path));
        QVERIFY(other.execute(QStringLiteral("DELETE FROM tnewword WHERE newword = 'a%|RH'")));
        QVERIFY(other.execute(QStringLiteral("INSERT INTO tnewword (newword) VALUES ('e%|RH')")));
        QCOMPARE(table.remove(QStringLiteral("a%|RH")), Change::Unchanged);
        QCOMPARE(keysOf(m_path), (QStringList{"b%|RH", "d%|RH", "e%|RH"}));
        QCOMPARE(table.add(QStringLiteral("e%|RH")), Change::Unchanged);

        QString stored;
        QCOMPARE(table.remove(QStringLiteral("B%|RH"), &stored), Change::Done);
        QCOMPARE(stored, QStringLiteral("b%|RH"));
        QCOMPARE(keysOf(m_path), (QStringList{"d%|RH", "e%|RH"}));
        // The record set is only read again by open().
        QCOMPARE(table.keys(), (QStringList{"b%|RH", "d%|RH"}));
        QVERIFY(table.open());
        QCOMPARE(table.keys(), (QStringList{"d%|RH", "e%|RH"}));
    }

    void exactRowBeforeOtherCase()
    {
        QVERIFY(openWith({QStringLiteral("ABC%|RH"), QStringLiteral("abc%|RH")}));
        NotebookTable table(m_db, m_rows);
        QCOMPARE(table.remove(QStringLiteral("abc%|RH")), NotebookTable::Change::Done);
        QCOMPARE(keysOf(m_path), QStringList{"ABC%|RH"});
    }

    void rewriteKeepsTheRow()
    {
        QVERIFY(openWith({QStringLiteral("a%|RH"), QStringLiteral("m|RH"), QStringLiteral("z%|RH")}));
        NotebookTable table(m_db, m_rows);
        QCOMPARE(table.rewrite(QStringLiteral("m|RH"), QStringLiteral("0%m|HR")), NotebookTable::Change::Done);
        QCOMPARE(keysOf(m_path), (QStringList{"a%|RH", "0%m|HR", "z%|RH"}));
        QCOMPARE(table.rewrite(QStringLiteral("m|RH"), QStringLiteral("1%m|HR")), NotebookTable::Change::Unchanged);
    }

    void failuresAreReportedInTheUsersWords()
    {
        // A file that is no notebook does not open.
        QVERIFY(openWith({}));
        QVERIFY(m_db.execute(QStringLiteral("DROP TABLE tnewword")));
        QVERIFY(m_db.execute(QStringLiteral("CREATE TABLE tnewword (other TEXT)")));
        NotebookTable table(m_db, m_rows);
        QVERIFY(!table.open());
        QVERIFY(!table.lastError().isEmpty());
        QVERIFY(!table.isOpen());
        QCOMPARE(table.add(QStringLiteral("a%|RH")), NotebookTable::Change::Failed);

        // A write the file refuses leaves the rows as they were, and says why in Chinese.
        QVERIFY(openWith({QStringLiteral("a%|RH")}));
        m_db.close();
        QVERIFY(m_db.open(m_path, Database::OpenMode::ReadOnly));
        NotebookTable readOnly(m_db, m_rows);
        QCOMPARE(readOnly.add(QStringLiteral("b%|RH")), NotebookTable::Change::Failed);
        QVERIFY(!readOnly.lastError().isEmpty());
        QCOMPARE(readOnly.failureReason(), QStringLiteral("生词本文件不允许写入"));
        QCOMPARE(readOnly.remove(QStringLiteral("a%|RH")), NotebookTable::Change::Failed);
        QCOMPARE(readOnly.lookUp(QStringLiteral("a%|RH")), NotebookTable::Lookup::Present);
        QCOMPARE(keysOf(m_path), QStringList{"a%|RH"});

        // A folder that may not be written (no journal can be made beside the file) is named
        // as the folder: making the file writable would not help.
        QCOMPARE(NotebookTable::failureReasonOf(SQLITE_READONLY_DIRECTORY), QStringLiteral("生词本所在的文件夹不允许写入"));
        QCOMPARE(NotebookTable::failureReasonOf(SQLITE_READONLY), QStringLiteral("生词本文件不允许写入"));
    }

    // Another connection holding the write lock: the change waits, then says the notebook is
    // in use, and nothing is written.
    void aLockedNotebookIsInUse()
    {
        QVERIFY(openWith({QStringLiteral("a%|RH")}));
        Database other;
        QVERIFY(other.open(m_path));
        QVERIFY(other.execute(QStringLiteral("PRAGMA busy_timeout = 0")));
        QVERIFY(m_db.execute(QStringLiteral("PRAGMA busy_timeout = 0")));
        QVERIFY(other.beginTransaction());
        NotebookTable table(m_db, m_rows);
        QCOMPARE(table.add(QStringLiteral("b%|RH")), NotebookTable::Change::Failed);
        QCOMPARE(table.failureReason(), QStringLiteral("生词本正被另一个程序使用"));
        QVERIFY(other.rollback());
        QCOMPARE(keysOf(m_path), QStringList{"a%|RH"});
    }
};

YOMIRA_TEST(NotebookTableTest)
#include "tst_NotebookTable.moc"
