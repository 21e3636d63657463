#include "FifoWatch.h"
#include "NotebookFile.h"
#include "TestRegistry.h"
#include "notebook/NotebookConnection.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

// What the dictionary program and the drill find under the notebook's name, and under its
// journal's, when they open it: each refusal says what it is, and none waits on a FIFO.
class NotebookConnectionTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void whatIsUnderTheName_data()
    {
        QTest::addColumn<QString>("name");      // under which the fault is put
        QTest::addColumn<QString>("fault");     // "FIFO", "folder", "missing", "link", "link to ..."
        QTest::addColumn<int>("failure");
        QTest::addColumn<QString>("reason");
        using F = NotebookConnection::Failure;
        QTest::newRow("missing") << "NEWWORD.MDB" << "missing" << int(F::Missing) << "找不到生词本 NEWWORD.MDB";
        QTest::newRow("FIFO") << "NEWWORD.MDB" << "FIFO" << int(F::Unusable) << "NEWWORD.MDB 不是普通文件";
        QTest::newRow("folder") << "NEWWORD.MDB" << "folder" << int(F::Unusable) << "NEWWORD.MDB 不是普通文件";
        QTest::newRow("FIFO at the journal")
            << "NEWWORD.MDB-journal" << "FIFO" << int(F::Unusable) << "NEWWORD.MDB-journal 不是普通文件";
        QTest::newRow("folder at the journal")
            << "NEWWORD.MDB-journal" << "folder" << int(F::Unusable) << "NEWWORD.MDB-journal 不是普通文件";
        // A link under the name is followed; what it leads to is refused under the name the
        // user knows, not the name of the thing at its end.
        QTest::newRow("link to a folder")
            << "NEWWORD.MDB" << "link to a folder" << int(F::Unusable) << "NEWWORD.MDB 不是普通文件";
        QTest::newRow("link to a FIFO")
            << "NEWWORD.MDB" << "link to a FIFO" << int(F::Unusable) << "NEWWORD.MDB 不是普通文件";
        // A notebook the user keeps elsewhere, linked under the name on purpose, opens.
        QTest::newRow("link to the user's notebook") << "NEWWORD.MDB" << "link" << int(F::None) << "";
    }
    void whatIsUnderTheName()
    {
        QFETCH(QString, name);
        QFETCH(QString, fault);
        QFETCH(int, failure);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString notebook = dir.filePath("NEWWORD.MDB");
        const QString elsewhere = dir.filePath("kept elsewhere.MDB");
        QVERIFY(NotebookFixture::makeNotebookFile(fault == "link" ? elsewhere : notebook, {"a%|RH"}));
        const QString path = dir.filePath(name);
        QFile::remove(path);
        if (fault == "FIFO")
            QVERIFY(FifoWatch::putFifoAt(path));
        else if (fault == "folder")
            QVERIFY(QDir().mkdir(path));
        else if (fault == "link")
            QVERIFY(QFile::link(elsewhere, path));
        else if (fault == "link to a folder")
            QVERIFY(QDir().mkdir(dir.filePath("dir")) && QFile::link(dir.filePath("dir"), path));
        else if (fault == "link to a FIFO")
            QVERIFY(FifoWatch::putFifoAt(dir.filePath("pipe")) && QFile::link(dir.filePath("pipe"), path));

        FifoWatch watch(path);
        NotebookConnection connection;
        const bool opened = connection.open(notebook);
        watch.finish();
        QVERIFY2(!watch.waitedOn(), "the open waited on the FIFO");
        QCOMPARE(opened, failure == int(NotebookConnection::Failure::None));
        QCOMPARE(int(connection.failure()), failure);
        QCOMPARE(connection.failureReason(), reason);
        if (opened)
            QCOMPARE(connection.table().keys(), QStringList{"a%|RH"});
    }
};

YOMIRA_TEST(NotebookConnectionTest)
#include "tst_NotebookConnection.moc"
