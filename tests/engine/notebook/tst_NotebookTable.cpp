#include "notebook/NotebookTable.h"
#include "Database.h"
#include "NotebookFixture.h"
#include "Recordset.h"
#include "TestRegistry.h"

#include <QTemporaryDir>
#include <QTest>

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

    void findIgnoresLetterCaseOnly_data()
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

    void findIgnoresLetterCaseOnly()
    {
        QFETCH(QString, key);
        QFETCH(QString, found);
        QVERIFY(openWith({QStringLiteral("かく%書く|RH"), QStringLiteral("abc%ABC|RH"), QStringLiteral("it's%|RH")}));
        NotebookTable table(m_db, m_rows);
        QVERIFY(table.open());
        QCOMPARE(table.find(key), !found.isEmpty());
        if (!found.isEmpty())
            QCOMPARE(table.currentKey(), found);
    }

    void addAndDelete()
    {
        QVERIFY(openWith({QStringLiteral("b%|RH"), QStringLiteral("d%|RH")}));
        NotebookTable table(m_db, m_rows);
        QVERIFY(table.open());
        QVERIFY(table.find(QStringLiteral("d%|RH")));

        // An added row comes last until the table is opened again; the current row stays.
        QVERIFY2(table.add(QStringLiteral("a%|RH")), qPrintable(table.lastError()));
        QCOMPARE(table.currentKey(), QStringLiteral("d%|RH"));
        QCOMPARE(table.keys(), (QStringList{"b%|RH", "d%|RH", "a%|RH"}));
        QVERIFY(table.find(QStringLiteral("A%|RH")));

        QVERIFY(table.find(QStringLiteral("B%|rh")));
        QVERIFY2(table.deleteCurrent(), qPrintable(table.lastError()));
        QVERIFY(!table.find(QStringLiteral("b%|RH")));
        QCOMPARE(table.keys(), (QStringList{"d%|RH", "a%|RH"}));
        // Without a current row there is nothing to delete.
        QVERIFY(!table.deleteCurrent());

        QCOMPARE(keysOf(m_path), (QStringList{"d%|RH", "a%|RH"}));
        QVERIFY(table.open());
        QCOMPARE(table.keys(), (QStringList{"a%|RH", "d%|RH"}));
    }

    void rewriteKeepsThePlace()
    {
        QVERIFY(openWith({QStringLiteral("a%|RH"), QStringLiteral("m|RH"), QStringLiteral("z%|RH")}));
        NotebookTable table(m_db, m_rows);
        QVERIFY(table.open());
        QVERIFY(table.find(QStringLiteral("m|RH")));
        QVERIFY(table.rewriteCurrent(QStringLiteral("0%m|HR")));
        QCOMPARE(table.keys(), (QStringList{"a%|RH", "0%m|HR", "z%|RH"}));
        QCOMPARE(keysOf(m_path).size(), 3);
        QVERIFY(keysOf(m_path).contains(QStringLiteral("0%m|HR")));
    }

    void addOpensAClosedTable()
    {
        QVERIFY(openWith({}));
        NotebookTable table(m_db, m_rows);
        QVERIFY(!table.isOpen());
        QVERIFY(!table.find(QStringLiteral("a%|RH")));
        QVERIFY(table.add(QStringLiteral("a%|RH")));
        QVERIFY(table.isOpen());
        QCOMPARE(keysOf(m_path), QStringList{"a%|RH"});
    }

    void failuresAreReported()
    {
        // A file that is no notebook does not open.
        QVERIFY(openWith({}));
        QVERIFY(m_db.execute(QStringLiteral("DROP TABLE tnewword")));
        QVERIFY(m_db.execute(QStringLiteral("CREATE TABLE tnewword (other TEXT)")));
        NotebookTable table(m_db, m_rows);
        QVERIFY(!table.open());
        QVERIFY(!table.lastError().isEmpty());
        QVERIFY(!table.isOpen());

        // A write the file refuses leaves the rows as they were.
        QVERIFY(openWith({QStringLiteral("a%|RH")}));
        m_db.close();
        QVERIFY(m_db.open(m_path, Database::OpenMode::ReadOnly));
        NotebookTable readOnly(m_db, m_rows);
        QVERIFY(readOnly.open());
        QVERIFY(!readOnly.add(QStringLiteral("b%|RH")));
        QVERIFY(!readOnly.lastError().isEmpty());
        QVERIFY(readOnly.find(QStringLiteral("a%|RH")));
        QVERIFY(!readOnly.deleteCurrent());
        QCOMPARE(readOnly.keys(), QStringList{"a%|RH"});
    }
};

YOMIRA_TEST(NotebookTableTest)
#include "tst_NotebookTable.moc"
