#include "dictfile/DictionaryFile.h"
#include "TestRegistry.h"
#include "DictionaryFixture.h"
#include "FifoWatch.h"

#include <QTemporaryDir>
#include <QTest>

using namespace DictionaryFixture;

Q_DECLARE_METATYPE(DictionaryFile::OpenFailure)
Q_DECLARE_METATYPE(DictionaryFile::Writing)

// Each kind of file that does not open is told apart, so every program can say in its own
// words what is wrong with the file the user chose.
class DictionaryOpenFailuresTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private Q_SLOTS:
    void kinds_data()
    {
        using Failure = DictionaryFile::OpenFailure;
        using Writing = DictionaryFile::Writing;
        QTest::addColumn<QString>("spoil");
        QTest::addColumn<Writing>("writing");
        QTest::addColumn<Failure>("failure");
        QTest::newRow("sound") << "" << Writing::Required << Failure::None;
        QTest::newRow("missing") << "remove" << Writing::Allowed << Failure::Missing;
        QTest::newRow("a folder") << "folder" << Writing::Allowed << Failure::NotRegularFile;
        QTest::newRow("not sqlite") << "text" << Writing::Allowed << Failure::NotADatabase;
        // SQLite reads an empty file as an empty database.
        QTest::newRow("empty file") << "empty" << Writing::Allowed << Failure::NotADictionary;
        QTest::newRow("no zhubiao") << "DROP TABLE zhubiao" << Writing::Allowed << Failure::NotADictionary;
        QTest::newRow("field missing") << "ALTER TABLE zhubiao DROP COLUMN hanri" << Writing::Allowed
                                       << Failure::NotADictionary;
        QTest::newRow("another installation's seal") << "reseal" << Writing::Allowed << Failure::ForeignSeal;
        QTest::newRow("no seal") << "DROP TABLE yomira_seal" << Writing::Allowed << Failure::ForeignSeal;
        QTest::newRow("read-only file, writing required") << "read-only" << Writing::Required
                                                         << Failure::NotWritable;
        // The dictionary program only reads, so it opens a file it cannot write.
        QTest::newRow("read-only file, writing allowed") << "read-only" << Writing::Allowed << Failure::None;
        // A foreign file is foreign first, whether or not it could be written.
        QTest::newRow("read-only foreign file") << "reseal|read-only" << Writing::Required
                                                << Failure::ForeignSeal;
    }

    void kinds()
    {
        QFETCH(QString, spoil);
        QFETCH(DictionaryFile::Writing, writing);
        QFETCH(DictionaryFile::OpenFailure, failure);
        const QString path = m_dir.filePath(QStringLiteral("%1.yomira").arg(QLatin1String(QTest::currentDataTag())));
        QVERIFY(makeDictionary(path, 3, QStringLiteral("entry")));
        for (const QString &step : spoil.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
            if (step == QLatin1String("remove")) {
                QVERIFY(QFile::remove(path));
            } else if (step == QLatin1String("folder")) {
                QVERIFY(QFile::remove(path));
                QVERIFY(QDir().mkpath(path));
            } else if (step == QLatin1String("text") || step == QLatin1String("empty")) {
                QFile f(path);
                QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
                if (step == QLatin1String("text"))
                    f.write("jiaming\thanzi\n");
            } else if (step == QLatin1String("reseal")) {
                Database db;
                QVERIFY(db.open(path));
                QVERIFY(PasswordSeal::write(db, QStringLiteral("another installation")));
            } else if (step == QLatin1String("read-only")) {
                QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
            } else {
                QVERIFY(alter(path, step));
            }
        }

        DictionaryFile file;
        const bool opened = file.Open(path, password(), DictionaryFile::Order::Editor, writing);
        QCOMPARE(file.openFailure(), failure);
        QCOMPARE(opened, failure == DictionaryFile::OpenFailure::None);
        QCOMPARE(file.IsOpen(), opened);
        QCOMPARE(file.lastError().isEmpty(), opened);
        if (opened)
            QCOMPARE(file.records().RecordCount(), 3);

        // A later open that works clears the kind.
        const QString sound = m_dir.filePath(QStringLiteral("sound-after-%1.yomira").arg(QLatin1String(QTest::currentDataTag())));
        QVERIFY(makeDictionary(sound, 1, QStringLiteral("entry")));
        QVERIFY(file.Open(sound, password(), DictionaryFile::Order::Editor, writing));
        QCOMPARE(file.openFailure(), DictionaryFile::OpenFailure::None);
    }

    // A FIFO at a file's journal is never waited on. Beside the merged dictionary, which is
    // rebuilt from the dictionary folder whenever it is in doubt, it is removed; beside a
    // user's dictionary file the open is refused and says which file is in the way.
    void aFifoAtTheJournal_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("opens");
        QTest::newRow("merged dictionary") << "data.ymr" << true;
        QTest::newRow("user's dictionary file") << "mine.YOMIRA" << false;
    }
    void aFifoAtTheJournal()
    {
        QFETCH(QString, name);
        QFETCH(bool, opens);
        QTemporaryDir dir;
        // The name as SQLite resolves it, which the refusal gives.
        const QString path = QFileInfo(dir.path()).canonicalFilePath() + QLatin1Char('/') + name;
        QVERIFY(makeDictionary(path, 3, QStringLiteral("entry")));
        const QString journal = path + QStringLiteral("-journal");
        QVERIFY(FifoWatch::putFifoAt(journal));

        FifoWatch watch(journal);
        DictionaryFile file;
        const bool opened = file.Open(path, password(), DictionaryFile::Order::Lookup);
        watch.finish();
        QVERIFY2(!watch.waitedOn(), "the open waited on the FIFO");
        QCOMPARE(opened, opens);
        QCOMPARE(QFileInfo::exists(journal), !opens);
        if (opens)
            QCOMPARE(file.records().RecordCount(), 3);
        else
            QVERIFY2(file.lastError().endsWith(journal + QStringLiteral(" 不是普通文件")),
                     qPrintable(file.lastError()));
    }

    // The dictionary program's own texts for the same files stay as they were.
    void messagesUnchanged()
    {
        DictionaryFile file;
        QVERIFY(!file.Open(m_dir.filePath(QStringLiteral("nowhere.yomira")), password(),
                           DictionaryFile::Order::Lookup));
        QCOMPARE(file.lastError(), QStringLiteral("not a dictionary file: the file does not exist"));
        const QString path = m_dir.filePath(QStringLiteral("foreign.yomira"));
        QVERIFY(makeDictionary(path, 1, QStringLiteral("entry")));
        QVERIFY(alter(path, QStringLiteral("DROP TABLE yomira_seal")));
        QVERIFY(!file.Open(path, password(), DictionaryFile::Order::Lookup));
        QCOMPARE(file.lastError(), QStringLiteral("the file is protected with another password"));
    }
};

YOMIRA_TEST(DictionaryOpenFailuresTest)
#include "tst_DictionaryOpenFailures.moc"
