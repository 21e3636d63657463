#include "dictfile/DictionaryMerge.h"
#include "dictfile/DictionarySignature.h"
#include "TestRegistry.h"
#include "text/TextFiles.h"
#include "DictionaryFixture.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <QTest>

using namespace DictionaryFixture;

namespace {

// One installation folder with the shared files the merge touches.
struct Installation
{
    QTemporaryDir dir;
    MergeFolders folders;
    QList<MergeStatus> statuses;

    Installation()
    {
        const QString root = dir.path() + QLatin1Char('/');
        folders = MergeFolders::fromInstallRoot(root);
        QDir().mkpath(folders.dictFolder);
        QDir().mkpath(root + QStringLiteral("data"));
        QDir().mkpath(folders.sysFolder);
        QDir().mkpath(root + QStringLiteral("yomiraedit"));
        QFile::copy(templatePath(), folders.templatePath);
        WriteTextFile(folders.signaturePath, QStringLiteral("[END]"));
    }

    QString dict(const QString &name) const { return folders.dictFolder + name; }

    MergeOutcome::Kind merge()
    {
        statuses.clear();
        const MergeOutcome outcome = MergeUserDictionaries(
            folders, password(), [this](MergeStatus s) { statuses.append(s); });
        lastError = outcome.error;
        return outcome.kind;
    }

    QString signature() const { return ReadTextFile(folders.signaturePath).value_or(QString()); }
    int mergedRows() const { return rowCount(folders.targetPath); }

    QString lastError;
};

void touch(const QString &path, int secondsLater)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(secondsLater),
                          QFileDevice::FileModificationTime));
}

const QList<MergeStatus> Rebuilt{MergeStatus::Merging, MergeStatus::Done};
const QList<MergeStatus> FailedRebuild{MergeStatus::Merging, MergeStatus::Failed};

} // namespace

class DictionaryMergeTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void signatureListsDictionaryFilesByNameIgnoringCase()
    {
        QTemporaryDir dir;
        for (const char *name : {"b.YOMIRA", "A.yomira", "c.Yomira", "notes.txt", "d.yomira.bak"}) {
            QFile f(dir.filePath(QLatin1String(name)));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("1234");
        }
        QDir(dir.path()).mkdir(QStringLiteral("folder.yomira"));
        bool ok = false;
        const QFileInfoList files = ListUserDictionaries(dir.path(), &ok);
        QVERIFY(ok);
        QStringList names;
        for (const QFileInfo &f : files)
            names.append(f.fileName());
        QCOMPARE(names, QStringLiteral("A.yomira b.YOMIRA c.Yomira").split(QLatin1Char(' ')));
        const QString signature = DictSetSignature(files);
        QVERIFY(signature.startsWith(QStringLiteral("4A.yomira")));
        QVERIFY(signature.contains(QStringLiteral("4b.YOMIRA")));
        QVERIFY(signature.contains(files.first().lastModified().time().toString(QStringLiteral("HH:mm:ss"))));
        ListUserDictionaries(dir.filePath(QStringLiteral("missing")), &ok);
        QVERIFY(!ok);
    }

    void firstMergeThenUnchanged()
    {
        Installation inst;
        QVERIFY(makeDictionary(inst.dict(QStringLiteral("one.YOMIRA")), 3, QStringLiteral("one")));
        QVERIFY(makeDictionary(inst.dict(QStringLiteral("two.yomira")), 2, QStringLiteral("two")));
        QCOMPARE(inst.merge(), MergeOutcome::Rebuilt);
        QCOMPARE(inst.statuses, Rebuilt);
        QCOMPARE(inst.mergedRows(), 5);
        bool ok;
        const QString expected = DictSetSignature(ListUserDictionaries(inst.folders.dictFolder, &ok));
        QCOMPARE(inst.signature(), expected + QStringLiteral("[END]\r\n"));
        QVERIFY(!QFileInfo::exists(inst.folders.targetPath + QStringLiteral(".merging")));

        const QByteArray merged = fileHash(inst.folders.targetPath);
        QCOMPARE(inst.merge(), MergeOutcome::Unchanged);
        QVERIFY(inst.statuses.isEmpty());
        QCOMPARE(fileHash(inst.folders.targetPath), merged);
    }

    // Each change of the set, or of what the merge relies on, rebuilds the merged file.
    void changesRebuild_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("touched") << "touch";
        QTest::newRow("renamed") << "rename";
        QTest::newRow("resized") << "resize";
        QTest::newRow("added") << "add";
        QTest::newRow("target missing") << "no target";
        QTest::newRow("signature missing") << "no signature";
        QTest::newRow("signature without end marker") << "no marker";
        QTest::newRow("signature damaged") << "damaged";
    }

    void changesRebuild()
    {
        QFETCH(QString, change);
        Installation inst;
        const QString one = inst.dict(QStringLiteral("one.yomira"));
        QVERIFY(makeDictionary(one, 3, QStringLiteral("one")));
        QCOMPARE(inst.merge(), MergeOutcome::Rebuilt);
        int rows = 3;
        if (change == QLatin1String("touch")) {
            touch(one, 3600);
        } else if (change == QLatin1String("rename")) {
            QVERIFY(QFile::rename(one, inst.dict(QStringLiteral("uno.yomira"))));
        } else if (change == QLatin1String("resize")) {
            QVERIFY(makeDictionary(one, 200, QStringLiteral("a longer entry to grow the file ")));
            touch(one, -7200); // even with an older time
            rows = 200;
        } else if (change == QLatin1String("add")) {
            QVERIFY(makeDictionary(inst.dict(QStringLiteral("zwei.yomira")), 2, QStringLiteral("z")));
            rows = 5;
        } else if (change == QLatin1String("no target")) {
            QVERIFY(QFile::remove(inst.folders.targetPath));
        } else if (change == QLatin1String("no signature")) {
            QVERIFY(QFile::remove(inst.folders.signaturePath));
        } else if (change == QLatin1String("no marker")) {
            QVERIFY(WriteTextFile(inst.folders.signaturePath,
                                  inst.signature().remove(QStringLiteral("[END]"))));
        } else {
            QFile f(inst.folders.signaturePath);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("\xff\xfe\x00garbage[END");
        }
        QCOMPARE(inst.merge(), MergeOutcome::Rebuilt);
        QCOMPARE(inst.statuses, Rebuilt);
        QCOMPARE(inst.mergedRows(), rows);
        QVERIFY(inst.signature().endsWith(QStringLiteral("[END]\r\n")));
        QCOMPARE(inst.merge(), MergeOutcome::Unchanged);
    }

    void noFilesResetsTargetAndSignature()
    {
        Installation inst;
        const QString one = inst.dict(QStringLiteral("one.yomira"));
        QVERIFY(makeDictionary(one, 3, QStringLiteral("one")));
        QCOMPARE(inst.merge(), MergeOutcome::Rebuilt);
        const QString kept = QDir(inst.dir.path()).filePath(QStringLiteral("kept.yomira"));
        QVERIFY(QFile::rename(one, kept));

        QCOMPARE(inst.merge(), MergeOutcome::ResetToTemplate);
        QVERIFY(inst.statuses.isEmpty());
        QCOMPARE(inst.mergedRows(), 0);
        QCOMPARE(inst.signature(), QStringLiteral("[END]\r\n"));

        // The same file put back is merged again.
        QVERIFY(QFile::rename(kept, one));
        QCOMPARE(inst.merge(), MergeOutcome::Rebuilt);
        QCOMPARE(inst.mergedRows(), 3);
    }

    void awkwardFileNamesMerge()
    {
        Installation inst;
        for (const char *name : {"a]b.yomira", "it's.yomira", "x;pwd=y.yomira", "file:z.yomira", "词典.YOMIRA"})
            QVERIFY(makeDictionary(inst.dict(QString::fromUtf8(name)), 1, QStringLiteral("n")));
        QCOMPARE(inst.merge(), MergeOutcome::Rebuilt);
        QCOMPARE(inst.mergedRows(), 5);
    }

    // Columns are named in the merge, so a file whose columns lie in another order merges
    // field by field.
    void columnOrderDoesNotMatter()
    {
        Installation inst;
        const QString path = inst.dict(QStringLiteral("reordered.yomira"));
        EntryRecord e = entry(QStringLiteral("ガス"), QStringLiteral("瓦斯"), true);
        e.ziliao = QStringLiteral("material");
        QVERIFY(makeDictionary(path, {e}));
        QVERIFY(alter(path, QStringLiteral("CREATE TABLE z2 AS SELECT hanri, ziliao, jiamingB, fenlei, "
                                           "lijujieshi, liju, jieshi, cixing, hanzi, yindiao, jiaming FROM zhubiao")));
        QVERIFY(alter(path, QStringLiteral("DROP TABLE zhubiao")));
        QVERIFY(alter(path, QStringLiteral("ALTER TABLE z2 RENAME TO zhubiao")));
        QCOMPARE(inst.merge(), MergeOutcome::Rebuilt);
        Database merged;
        QVERIFY(merged.open(inst.folders.targetPath, Database::OpenMode::ReadOnly));
        QCOMPARE(merged.scalar(QStringLiteral("SELECT jiaming || '|' || hanzi || '|' || ziliao || '|' || jiamingB || '|' || hanri FROM zhubiao")).toString(),
                 QStringLiteral("┍ス|瓦斯|material|ガス|1"));
    }

    // A bad file anywhere in the set fails the merge; the previous merged file and the
    // signature stay as they were, and nothing is left behind.
    void badFileKeepsThePreviousMerge_data()
    {
        QTest::addColumn<QString>("spoil");
        QTest::newRow("not sqlite") << "text";
        QTest::newRow("other password") << "reseal";
        QTest::newRow("no seal") << "DROP TABLE yomira_seal";
        QTest::newRow("no zhubiao") << "DROP TABLE zhubiao";
        QTest::newRow("zhubiao is a view") << "ALTER TABLE zhubiao RENAME TO z2|CREATE VIEW zhubiao AS SELECT * FROM z2";
        QTest::newRow("trigger") << "CREATE TRIGGER t AFTER INSERT ON zhubiao BEGIN DELETE FROM zhubiao; END";
        QTest::newRow("truncated") << "truncate";
    }

    void badFileKeepsThePreviousMerge()
    {
        QFETCH(QString, spoil);
        Installation inst;
        QVERIFY(makeDictionary(inst.dict(QStringLiteral("a.yomira")), 3, QStringLiteral("a")));
        QCOMPARE(inst.merge(), MergeOutcome::Rebuilt);
        const QByteArray merged = fileHash(inst.folders.targetPath);
        const QString signature = inst.signature();

        const QString bad = inst.dict(QStringLiteral("b.yomira")); // the second file
        QVERIFY(makeDictionary(bad, 400, QStringLiteral("an entry with text enough to fill pages ")));
        if (spoil == QLatin1String("text")) {
            QFile f(bad);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write("not a database");
        } else if (spoil == QLatin1String("reseal")) {
            Database db;
            QVERIFY(db.open(bad));
            QVERIFY(PasswordSeal::write(db, QStringLiteral("someone else's")));
        } else if (spoil == QLatin1String("truncate")) {
            QFile f(bad);
            QVERIFY(f.resize(f.size() / 2));
        } else {
            for (const QString &sql : spoil.split(QLatin1Char('|')))
                QVERIFY(alter(bad, sql));
        }
        QCOMPARE(inst.merge(), MergeOutcome::Failed);
        QCOMPARE(inst.statuses, FailedRebuild);
        QVERIFY(inst.lastError.startsWith(QStringLiteral("b.yomira: ")));
        QCOMPARE(fileHash(inst.folders.targetPath), merged);
        QCOMPARE(inst.signature(), signature);
        QCOMPARE(QDir(QFileInfo(inst.folders.targetPath).absolutePath()).entryList(QDir::Files),
                 QStringList{QStringLiteral("data.ymr")});
        // Mended, the set merges at the next start.
        QVERIFY(makeDictionary(bad, 1, QStringLiteral("b")));
        QCOMPARE(inst.merge(), MergeOutcome::Rebuilt);
        QCOMPARE(inst.mergedRows(), 4);
    }

    void missingPiecesFail_data()
    {
        QTest::addColumn<QString>("missing");
        QTest::newRow("dictionary folder") << "dict";
        QTest::newRow("template") << "template";
    }

    void missingPiecesFail()
    {
        QFETCH(QString, missing);
        Installation inst;
        QVERIFY(makeDictionary(inst.dict(QStringLiteral("a.yomira")), 3, QStringLiteral("a")));
        QCOMPARE(inst.merge(), MergeOutcome::Rebuilt);
        touch(inst.dict(QStringLiteral("a.yomira")), 60);
        const QByteArray merged = fileHash(inst.folders.targetPath);
        if (missing == QLatin1String("dict"))
            QVERIFY(QDir(inst.folders.dictFolder).removeRecursively());
        else
            QVERIFY(QFile::remove(inst.folders.templatePath));
        QCOMPARE(inst.merge(), MergeOutcome::Failed);
        QVERIFY(inst.statuses.endsWith(MergeStatus::Failed));
        QVERIFY(!inst.lastError.isEmpty());
        QCOMPARE(fileHash(inst.folders.targetPath), merged);
    }

    void statusPictures()
    {
        QCOMPARE(MergeStatusPicture(MergeStatus::Merging), QStringLiteral("425.sys"));
        QCOMPARE(MergeStatusPicture(MergeStatus::Done), QStringLiteral("426.sys"));
        QCOMPARE(MergeStatusPicture(MergeStatus::Failed), QStringLiteral("427.sys"));
    }
};

YOMIRA_TEST(DictionaryMergeTest)
#include "tst_DictionaryMerge.moc"
