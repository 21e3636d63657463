#include "FifoWatch.h"
#include "NotebookFixture.h"
#include "TestRegistry.h"

#include <QRegularExpression>
#include <QTest>

// A notebook that cannot be written says why in the program's words, never in SQLite's.
class NotebookFailuresTest : public QObject
{
    Q_OBJECT

    enum Fault { ReadOnly, InUse, DiskFull, FifoAtJournal };

    // Makes the dictionary program's connection to the notebook meet `fault`; `other` holds the
    // lock when another program is to be in the middle of a write.
    static bool cause(NotebookFixture::Notebook &n, Fault fault, Database &other)
    {
        switch (fault) {
        case ReadOnly:
            n.db.close();
            return n.db.open(n.path(), Database::OpenMode::ReadOnly);
        case InUse:
            return n.db.execute("PRAGMA busy_timeout = 0") && other.open(n.path()) && other.beginTransaction();
        case DiskFull:
            // No page more than the file has: a row that needs one finds the disk full.
            return n.db.execute("PRAGMA max_page_count = " + n.db.scalar("PRAGMA page_count").toString());
        case FifoAtJournal:
            // Put there while the program has the notebook open.
            return FifoWatch::putFifoAt(n.path() + "-journal");
        }
        return false;
    }

private Q_SLOTS:
    void writeFailureInChinese_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("message");
        const QString longKey = QString(3000, QChar(u'あ')) + "%|RH";
        QTest::newRow("read-only file, add") << int(ReadOnly) << "TIANJIASHENGCIB"
                                             << "生词本无法写入：生词本文件不允许写入。";
        QTest::newRow("read-only file, delete") << int(ReadOnly) << "SHANCHUSHENGCIBENB-a%|RH"
                                                << "生词本无法写入：生词本文件不允许写入。";
        QTest::newRow("another program writing, add") << int(InUse) << "TIANJIASHENGCIB"
                                                       << "生词本无法写入：生词本正被另一个程序使用。";
        QTest::newRow("another program writing, delete") << int(InUse) << "SHANCHUSHENGCIBENB-a%|RH"
                                                         << "生词本无法写入：生词本正被另一个程序使用。";
        QTest::newRow("disk full") << int(DiskFull) << "TIANJIASHENGCIB" << "生词本无法写入：磁盘已满。";
        QTest::newRow("FIFO at the journal, add") << int(FifoAtJournal) << "TIANJIASHENGCIB"
                                                  << "生词本无法写入：生词本旁边的日志文件不是普通文件。";
        QTest::newRow("FIFO at the journal, delete") << int(FifoAtJournal) << "SHANCHUSHENGCIBENB-a%|RH"
                                                     << "生词本无法写入：生词本旁边的日志文件不是普通文件。";
    }
    void writeFailureInChinese()
    {
        QFETCH(int, fault);
        QFETCH(QString, command);
        QFETCH(QString, message);
        NotebookFixture::Notebook n;
        QVERIFY(n.open({"a%|RH"}));
        n.showPage("<entry/>", PageFrame::PageKindEntry);
        n.frame->setNotebookKey(n.frame->historyPos(), QString(3000, QChar(u'あ')) + "%|RH");
        Database other;
        QVERIFY(cause(n, Fault(fault), other));
        FifoWatch watch(n.path() + "-journal");
        n.runOwn(command);
        watch.finish();
        QVERIFY2(!watch.waitedOn(), "the notebook waited on the FIFO");
        QCOMPARE(n.panes.main, "<M>错误|" + message + "</M>");
        if (fault == FifoAtJournal)
            QVERIFY(QFile::remove(n.path() + "-journal"));
        QCOMPARE(n.storedKeys(), QStringList{"a%|RH"});
        // The user gets no English words of SQLite's.
        QVERIFY(!n.panes.main.contains(QRegularExpression("[A-Za-z]{3}")));
    }
};

YOMIRA_TEST(NotebookFailuresTest)
#include "tst_NotebookFailures.moc"
