#include "dictfile/DictionaryMerge.h"
#include "dictfile/DictionarySignature.h"
#include "dictfile/MergeRecord.h"
#include "dictfile/MergeReport.h"
#include "TestRegistry.h"
#include "text/TextFiles.h"
#include "DictionaryFixture.h"
#include "MergeFixture.h"
#include "SpoiledFile.h"
#include "fixtures/FullDiskVfs.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <QTest>

using namespace DictionaryFixture;
using MergeFixture::Installation;
using MergeFixture::integrity;

namespace {

void touch(const QString &path, int secondsLater)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(secondsLater),
                          QFileDevice::FileModificationTime));
}

const QList<MergeStatus> Rebuilt{MergeStatus::Merging, MergeStatus::Done};
const QList<MergeStatus> Mended{MergeStatus::Mending, MergeStatus::Done};
const QList<MergeStatus> FailedRebuild{MergeStatus::Merging, MergeStatus::Failed};

// The signature file as the version before wrote it: the signature as it is, then the marker
// and the merged file's identity.
bool writeEarlierSignatureFile(const Installation &inst)
{
    const MergeRecord record = MergeRecord::read(inst.folders.signaturePath);
    return record.merged
        && WriteTextFile(inst.folders.signaturePath, DictSetSignature(ListUserDictionaries(inst.folders.dictFolder))
                             + QStringLiteral("[END]\r\n") + record.merged->toText());
}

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
        const UserDictionaryFiles files = ListUserDictionaries(dir.path(), &ok);
        QVERIFY(ok);
        QStringList names;
        for (const UserDictionaryFile &f : files)
            names.append(f.shownName());
        QCOMPARE(names, QStringLiteral("A.yomira b.YOMIRA c.Yomira").split(QLatin1Char(' ')));
        const QString signature = DictSetSignature(files);
        QVERIFY(signature.startsWith(QStringLiteral("4A.yomira")));
        QVERIFY(signature.contains(QStringLiteral("4b.YOMIRA")));
        QVERIFY(signature.contains(QFileInfo(dir.filePath(QStringLiteral("A.yomira"))).lastModified().time().toString(QStringLiteral("HH:mm:ss"))));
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
        // The signature, then what identifies the file merged, where readers of the signature
        // do not look.
        const QString text = inst.signature();
        QVERIFY2(text.startsWith(expected + QStringLiteral("[END]\r\ndata.ymr: ")), qPrintable(text));
        QVERIFY(text.endsWith(QStringLiteral("\r\n")));
        const MergeRecord record = MergeRecord::read(inst.folders.signaturePath);
        QCOMPARE(record.signature, expected);
        QVERIFY(record.merged);
        QCOMPARE(MergedFileIdentity::read(inst.folders.targetPath), record.merged);
        QVERIFY(!QFileInfo::exists(inst.folders.targetPath + QStringLiteral(".merging")));

        const QByteArray merged = fileHash(inst.folders.targetPath);
        QCOMPARE(inst.merge(), MergeOutcome::Unchanged);
        QVERIFY(inst.statuses.isEmpty());
        QCOMPARE(fileHash(inst.folders.targetPath), merged);
    }

    // Each change of the set, or of what the merge relies on, rebuilds the merged file.
    // The picture shown says why: the set changed, or the merged data is not there (the
    // merged file, or the signature file that tells what it was merged from).
    void changesRebuild_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QList<MergeStatus>>("statuses");
        QTest::newRow("touched") << "touch" << Rebuilt;
        QTest::newRow("renamed") << "rename" << Rebuilt;
        QTest::newRow("resized") << "resize" << Rebuilt;
        QTest::newRow("added") << "add" << Rebuilt;
        QTest::newRow("target missing") << "no target" << Mended;
        QTest::newRow("signature missing") << "no signature" << Mended;
        QTest::newRow("signature without end marker") << "no marker" << Mended;
        QTest::newRow("signature damaged") << "damaged" << Mended;
        QTest::newRow("signature replaced by text") << "text" << Mended;
        QTest::newRow("signature with broken escapes") << "escapes" << Mended;
        QTest::newRow("signature changed, the rest kept") << "edited" << Mended;
        QTest::newRow("touched, signature file of the version before") << "earlier" << Rebuilt;
    }

    void changesRebuild()
    {
        QFETCH(QString, change);
        QFETCH(QList<MergeStatus>, statuses);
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
        } else if (change == QLatin1String("text")) {
            QVERIFY(WriteTextFile(inst.folders.signaturePath, QStringLiteral("garbage[END]")));
        } else if (change == QLatin1String("escapes") || change == QLatin1String("edited")) {
            // What follows the marker (the merged file's identity, the check sum) stays.
            QString text = inst.signature();
            if (change == QLatin1String("escapes"))
                text.replace(QStringLiteral("one.yomira"), QStringLiteral("one%5%ZZ%.yomira"));
            else
                text.replace(QStringLiteral("one.yomira"), QStringLiteral("onf.yomira"));
            QVERIFY(WriteTextFile(inst.folders.signaturePath, text.chopped(2)));
        } else if (change == QLatin1String("earlier")) {
            QVERIFY(writeEarlierSignatureFile(inst));
            touch(one, 3600);
        } else {
            QFile f(inst.folders.signaturePath);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("\xff\xfe\x00garbage[END");
        }
        QCOMPARE(inst.merge(), MergeOutcome::Rebuilt);
        QCOMPARE(inst.statuses, statuses);
        QCOMPARE(inst.mergedRows(), rows);
        const MergeRecord record = MergeRecord::read(inst.folders.signaturePath);
        QVERIFY(record.signature && record.merged);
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
        // The template with the one empty record a program gives an empty dictionary.
        QCOMPARE(inst.mergedRows(), 1);
        const MergeRecord record = MergeRecord::read(inst.folders.signaturePath);
        QCOMPARE(record.signature, QString());
        QVERIFY(record.merged);
        // It is the template already: left as it is while the folder stays empty.
        const QByteArray reset = fileHash(inst.folders.targetPath);
        QCOMPARE(inst.merge(), MergeOutcome::Unchanged);
        QCOMPARE(fileHash(inst.folders.targetPath), reset);
        QVERIFY(SpoiledFile::spoil(inst.folders.targetPath, QStringLiteral("truncate")));
        QCOMPARE(inst.merge(), MergeOutcome::ResetToTemplate);
        QCOMPARE(inst.mergedRows(), 1);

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

    // Whatever a file is named, the signature file gives the set back as it was written, so
    // an unchanged folder is not merged again.
    void fileNamesRoundTripThroughTheSignatureFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("the end marker") << "[END].yomira";
        QTest::newRow("the end marker inside") << "a[END]b.yomira";
        QTest::newRow("the end marker twice") << "[END][END].yomira";
        QTest::newRow("the end marker split by the marker") << "[EN[END]D].yomira";
        QTest::newRow("brackets") << "[x] [y.yomira";
        QTest::newRow("percent signs") << "100% %25 %5B %.yomira";
        QTest::newRow("spaces") << "  a  b .yomira";
        QTest::newRow("Chinese") << "日汉词典【新】.yomira";
        QTest::newRow("line breaks") << "a\nb\r\nc[END]\r\n.yomira";
    }

    void fileNamesRoundTripThroughTheSignatureFile()
    {
        QFETCH(QString, name);
        Installation inst;
        QVERIFY(makeDictionary(inst.dict(QStringLiteral("a.yomira")), 2, QStringLiteral("a")));
        QVERIFY(makeDictionary(inst.dict(name), 3, QStringLiteral("n")));
        QCOMPARE(inst.merge(), MergeOutcome::Rebuilt);
        QCOMPARE(inst.mergedRows(), 5);
        QCOMPARE(MergeRecord::read(inst.folders.signaturePath).signature,
                 DictSetSignature(ListUserDictionaries(inst.folders.dictFolder)));
        QCOMPARE(inst.merge(), MergeOutcome::Unchanged);
    }

    // A signature file that the version before wrote (file names as they are) is read as it
    // was: the set is not merged again, unless a name holds what now stands for a character
    // (then once).
    void anEarlierSignatureFileIsRead_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<MergeOutcome::Kind>("next");
        QTest::newRow("plain name") << "a b.yomira" << MergeOutcome::Unchanged;
        QTest::newRow("brackets and percent signs") << "日汉[新] 100%.yomira" << MergeOutcome::Unchanged;
        QTest::newRow("what stands for a bracket") << "x%5B.yomira" << MergeOutcome::Rebuilt;
    }

    void anEarlierSignatureFileIsRead()
    {
        QFETCH(QString, name);
        QFETCH(MergeOutcome::Kind, next);
        Installation inst;
        QVERIFY(makeDictionary(inst.dict(name), 3, QStringLiteral("n")));
        QCOMPARE(inst.merge(), MergeOutcome::Rebuilt);
        QVERIFY(writeEarlierSignatureFile(inst));
        QCOMPARE(inst.merge(), next);
        QCOMPARE(inst.merge(), MergeOutcome::Unchanged);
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

    // One broken file of each kind, beside two good ones, at a first start and over an earlier
    // merge: the good files merge in list order, the broken one is named with its reason, the
    // merged file passes SQLite's check, and the same set is not merged again.
    void brokenFilesAreLeftOut_data()
    {
        QTest::addColumn<QString>("spoil");
        QTest::addColumn<QString>("reason");
        const QString notSealed = "文件不是用本安装的词典密码保护的，属于其他安装或其他程序";
        const QString notATable = "文件中的词典表（zhubiao）不是普通的数据表";
        const QString fts = "ALTER TABLE zhubiao RENAME TO z2|CREATE VIRTUAL TABLE zhubiao USING %1(jiaming, yindiao, "
                            "hanzi, cixing, jieshi, liju, lijujieshi, fenlei, ziliao, jiamingB, hanri)|"
                            "INSERT INTO zhubiao SELECT jiaming, yindiao, hanzi, cixing, jieshi, liju, lijujieshi, "
                            "fenlei, ziliao, jiamingB, hanri FROM z2|DROP TABLE z2";
        const struct {
            const char *kind;
            QString spoil;
            QString reason;
        } rows[] = {
            {"not SQLite", "text", "不是词典文件（无法作为数据库读取）"},
            {"empty file", "empty", "文件中没有词典表（zhubiao）"},
            {"another seal", "reseal", notSealed},
            {"no seal", "DROP TABLE yomira_seal", notSealed},
            {"seal with an enormous round count", "UPDATE yomira_seal SET rounds = 1000000", notSealed},
            {"seal that is a view", "DROP TABLE yomira_seal|CREATE VIEW yomira_seal AS SELECT 1 AS salt", notSealed},
            {"no zhubiao", "DROP TABLE zhubiao", "文件中没有词典表（zhubiao）"},
            {"zhubiao is a view", "ALTER TABLE zhubiao RENAME TO z2|CREATE VIEW zhubiao AS SELECT * FROM z2", notATable},
            {"zhubiao is fts4", fts.arg("fts4"), notATable},
            {"zhubiao is fts5", fts.arg("fts5"), notATable},
            {"a field missing", "ALTER TABLE zhubiao DROP COLUMN ziliao", "词典表缺少字段 ziliao"},
            {"trigger", "CREATE TRIGGER t AFTER INSERT ON zhubiao BEGIN DELETE FROM zhubiao; END",
             "文件带有触发器，词典文件不带触发器"},
            {"truncated", "truncate", "文件已经损坏"},
            {"damaged pages", "garble", "文件已经损坏"},
            {"link to a device", "device", "不是普通文件"},
        };
        for (const auto &row : rows) {
            QTest::addRow("%s, first start", row.kind) << row.spoil << row.reason;
            QTest::addRow("%s, over a merge", row.kind) << "merged|" + row.spoil << row.reason;
        }
    }

    void brokenFilesAreLeftOut()
    {
        QFETCH(QString, spoil);
        QFETCH(QString, reason);
        Installation inst;
        QVERIFY(makeDictionary(inst.dict(QStringLiteral("a.yomira")), 3, QStringLiteral("a")));
        if (spoil.startsWith("merged|")) {
            spoil.remove(0, 7);
            QCOMPARE(inst.merge(), MergeOutcome::Rebuilt);
            QCOMPARE(inst.mergedRows(), 3);
        }
        QVERIFY(makeDictionary(inst.dict(QStringLiteral("c.yomira")), 2, QStringLiteral("c")));

        const QString bad = inst.dict(QStringLiteral("b.yomira")); // between the two good ones
        QVERIFY(makeDictionary(bad, 400, QStringLiteral("an entry with text enough to fill pages ")));
        if (spoil == QLatin1String("text") || spoil == QLatin1String("empty")) {
            QFile f(bad);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(spoil == QLatin1String("text") ? "not a database" : "");
        } else if (spoil == QLatin1String("reseal")) {
            Database db;
            QVERIFY(db.open(bad));
            QVERIFY(PasswordSeal::write(db, QStringLiteral("someone else's")));
        } else if (spoil == QLatin1String("truncate")) {
            QFile f(bad);
            QVERIFY(f.resize(f.size() / 2));
        } else if (spoil == QLatin1String("garble")) {
            // The schema stays readable; the table's pages do not.
            QFile f(bad);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.size() > 16 * 4096);
            QVERIFY(f.seek(6 * 4096));
            f.write(QByteArray(8 * 4096, '\xA5'));
        } else if (spoil == QLatin1String("device")) {
            QVERIFY(QFile::remove(bad));
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), bad));
        } else {
            for (const QString &sql : spoil.split(QLatin1Char('|')))
                QVERIFY2(alter(bad, sql), qPrintable(sql));
        }

        QCOMPARE(inst.merge(), MergeOutcome::Rebuilt);
        QCOMPARE(inst.statuses, Rebuilt);
        QCOMPARE(inst.leftOut.size(), 1);
        QCOMPARE(inst.leftOut.first().name, QStringLiteral("b.yomira"));
        QCOMPARE(inst.leftOut.first().reason, reason);
        QCOMPARE(inst.mergedRows(), 5);
        QCOMPARE(integrity(inst.folders.targetPath), QStringLiteral("ok"));
        QCOMPARE(MergeFixture::dataFiles(inst), QStringList{QStringLiteral("data.ymr")});
        QVERIFY(MergeReport::message(inst.outcome).contains(QStringLiteral("b.yomira：") + reason));

        // Done with: the same set does not merge again at the next start.
        QCOMPARE(inst.merge(), MergeOutcome::Unchanged);
        // Mended, it merges with the file.
        QVERIFY(QFile::remove(bad));
        QVERIFY(makeDictionary(bad, 1, QStringLiteral("b")));
        QCOMPARE(inst.merge(), MergeOutcome::Rebuilt);
        QVERIFY(inst.leftOut.isEmpty());
        QCOMPARE(inst.mergedRows(), 6);
    }

    // A file that could not be read just now (another program holds it) is left out, and the
    // set is merged again at the next start rather than taken as done.
    void aFileInUseIsTriedAgain()
    {
        Installation inst;
        QVERIFY(makeDictionary(inst.dict(QStringLiteral("a.yomira")), 3, QStringLiteral("a")));
        const QString busy = inst.dict(QStringLiteral("b.yomira"));
        QVERIFY(makeDictionary(busy, 2, QStringLiteral("b")));
        Database holder;
        QVERIFY(holder.open(busy));
        QVERIFY(holder.execute(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE")));
        QVERIFY(holder.execute(QStringLiteral("BEGIN EXCLUSIVE")));
        QVERIFY(holder.execute(QStringLiteral("DELETE FROM zhubiao WHERE 0")));

        QCOMPARE(inst.merge(), MergeOutcome::Rebuilt);
        QCOMPARE(inst.mergedRows(), 3);
        QCOMPARE(inst.leftOut.size(), 1);
        QCOMPARE(inst.leftOut.first().reason, QStringLiteral("文件正被其他程序使用，下次启动时再合并"));
        QVERIFY(holder.execute(QStringLiteral("COMMIT")));
        holder.close();

        QCOMPARE(inst.merge(), MergeOutcome::Rebuilt);
        QVERIFY(inst.leftOut.isEmpty());
        QCOMPARE(inst.mergedRows(), 5);
    }

    // What a merge killed in an older version left under the temporary name: the file and a
    // hot journal of a much larger one, which SQLite plays into whatever is opened under that
    // name next. It is all cleared first; the merge is whole.
    void leftoversOfAKilledMergeAreCleared()
    {
        Installation inst;
        QVERIFY(makeDictionary(inst.dict(QStringLiteral("a.yomira")), 3, QStringLiteral("a")));
        QVERIFY(makeDictionary(inst.dict(QStringLiteral("c.yomira")), 2, QStringLiteral("c")));
        const QString temporary = inst.folders.targetPath + QStringLiteral(".merging");
        QVERIFY(makeDictionary(temporary, 2000, QStringLiteral("a row of an older merge ")));
        {
            Database db;
            QVERIFY(db.open(temporary));
            QVERIFY(db.execute(QStringLiteral("PRAGMA journal_mode = DELETE")));
            // A small cache spills: the journal is synced with its record count, as a
            // transaction of many pages leaves it.
            QVERIFY(db.execute(QStringLiteral("PRAGMA cache_size = 5")));
            QVERIFY(db.execute(QStringLiteral("BEGIN")));
            QVERIFY(db.execute(QStringLiteral("DELETE FROM zhubiao")));
            QVERIFY(QFile::copy(temporary + QStringLiteral("-journal"), temporary + QStringLiteral(".hot")));
            QVERIFY(db.execute(QStringLiteral("ROLLBACK")));
        }
        QVERIFY(QFile::rename(temporary + QStringLiteral(".hot"), temporary + QStringLiteral("-journal")));
        for (const char *side : {"-wal", "-shm"}) {
            QFile f(temporary + QLatin1String(side));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(4096, '\x5A'));
        }

        QCOMPARE(inst.merge(), MergeOutcome::Rebuilt);
        QCOMPARE(integrity(inst.folders.targetPath), QStringLiteral("ok"));
        QCOMPARE(inst.mergedRows(), 5);
        QCOMPARE(MergeFixture::dataFiles(inst), QStringList{QStringLiteral("data.ymr")});
    }

    // A full disk fails the merge and says so; the previous merged file, the signature and
    // the folder stay as they were, and the merge goes through once there is room.
    void aFullDiskFailsTheMergeAndSaysSo()
    {
        Installation inst;
        QVERIFY(makeDictionary(inst.dict(QStringLiteral("a.yomira")), 3, QStringLiteral("a")));
        QCOMPARE(inst.merge(), MergeOutcome::Rebuilt);
        const QByteArray merged = fileHash(inst.folders.targetPath);
        const QString signature = inst.signature();
        QVERIFY(makeDictionary(inst.dict(QStringLiteral("b.yomira")), 400,
                               QStringLiteral("an entry with text enough to fill pages ")));
        {
            FullDiskVfs full(QFileInfo(inst.folders.targetPath).absolutePath(), 64 * 1024);
            QVERIFY(full.isActive());
            QCOMPARE(inst.merge(), MergeOutcome::Failed);
            QVERIFY(full.refusals() > 0);
        }
        QCOMPARE(inst.statuses, FailedRebuild);
        QCOMPARE(inst.lastError, QStringLiteral("磁盘已满"));
        QVERIFY(MergeReport::message(inst.outcome).contains(QStringLiteral("磁盘已满")));
        QCOMPARE(fileHash(inst.folders.targetPath), merged);
        QCOMPARE(inst.signature(), signature);
        QCOMPARE(MergeFixture::dataFiles(inst), QStringList{QStringLiteral("data.ymr")});

        QCOMPARE(inst.merge(), MergeOutcome::Rebuilt);
        QCOMPARE(inst.mergedRows(), 403);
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

    // A merged file that is not the one the last merge wrote, or cannot be read as a
    // database, is built again from the user files, as for a changed set; then it is taken
    // as it is.
    void aMergedFileNotMergedLastIsRebuilt_data()
    {
        QTest::addColumn<QString>("spoil");
        QTest::newRow("cut to half its size") << "truncate";
        QTest::newRow("random bytes of the same size and time") << "random";
        QTest::newRow("empty") << "empty";
        QTest::newRow("another dictionary of this installation, smaller") << "replace";
        QTest::newRow("another merge's mark, same size and time") << "mark";
        QTest::newRow("header damaged, same size and time") << "header";
        QTest::newRow("signature file without the file's identity") << "no identity";
    }

    void aMergedFileNotMergedLastIsRebuilt()
    {
        QFETCH(QString, spoil);
        Installation inst;
        QVERIFY(makeDictionary(inst.dict(QStringLiteral("a.yomira")), 300, QStringLiteral("an entry to fill pages ")));
        QVERIFY(makeDictionary(inst.dict(QStringLiteral("b.yomira")), 2, QStringLiteral("b")));
        QCOMPARE(inst.merge(), MergeOutcome::Rebuilt);
        const QString target = inst.folders.targetPath;
        const qint64 size = QFileInfo(target).size();
        if (spoil == QLatin1String("empty")) {
            QVERIFY(QFile::resize(target, 0));
        } else if (spoil == QLatin1String("mark")) {
            QVERIFY(SpoiledFile::keepingTime(target, [&] { return alter(target, QStringLiteral("PRAGMA user_version = 12345")); }));
            QCOMPARE(QFileInfo(target).size(), size);
        } else if (spoil == QLatin1String("no identity")) {
            const MergeRecord record = MergeRecord::read(inst.folders.signaturePath);
            QVERIFY(WriteTextFile(inst.folders.signaturePath, *record.signature + QStringLiteral("[END]")));
        } else {
            QVERIFY(SpoiledFile::spoil(target, spoil));
        }

        QCOMPARE(inst.merge(), MergeOutcome::Rebuilt);
        QCOMPARE(inst.statuses, Mended);
        QVERIFY(inst.leftOut.isEmpty());
        QCOMPARE(inst.mergedRows(), 302);
        QCOMPARE(integrity(target), QStringLiteral("ok"));
        QCOMPARE(MergeFixture::dataFiles(inst), QStringList{QStringLiteral("data.ymr")});
        QCOMPARE(inst.merge(), MergeOutcome::Unchanged);
    }

    // The file the merge wrote stays the one it wrote while the programs read it, the
    // dictionary program's opening included (which gives an empty dictionary one record):
    // it is not merged again.
    void aMergedFileThatWasReadIsTakenAsItIs_data()
    {
        QTest::addColumn<bool>("everyFileLeftOut");
        QTest::newRow("rows merged") << false;
        QTest::newRow("every file left out") << true;
    }

    void aMergedFileThatWasReadIsTakenAsItIs()
    {
        QFETCH(bool, everyFileLeftOut);
        Installation inst;
        const QString a = inst.dict(QStringLiteral("a.yomira"));
        QVERIFY(makeDictionary(a, 3, QStringLiteral("a")));
        if (everyFileLeftOut)
            QVERIFY(alter(a, QStringLiteral("DROP TABLE yomira_seal")));
        QCOMPARE(inst.merge(), MergeOutcome::Rebuilt);
        QCOMPARE(inst.leftOut.size(), everyFileLeftOut ? 1 : 0);
        const QByteArray merged = fileHash(inst.folders.targetPath);
        {
            DictionaryFile dictionary;
            QVERIFY(dictionary.Open(inst.folders.targetPath, password(), DictionaryFile::Order::Lookup));
            QVERIFY(dictionary.SeedIfEmpty());
            DictionaryFile words;
            QVERIFY(words.OpenWordList(inst.folders.targetPath, password()));
        }
        QCOMPARE(inst.merge(), MergeOutcome::Unchanged);
        QVERIFY(inst.statuses.isEmpty());
        QCOMPARE(fileHash(inst.folders.targetPath), merged);
    }

    // A rebuild that fails keeps what there was: the merged file as it was, the signature
    // file unchanged, nothing beside them, and says why in words for the user. The next
    // merge that can goes through.
    void aFailedRebuildKeepsTheLastState()
    {
        Installation inst;
        QVERIFY(makeDictionary(inst.dict(QStringLiteral("a.yomira")), 3, QStringLiteral("a")));
        QCOMPARE(inst.merge(), MergeOutcome::Rebuilt);
        QVERIFY(QFile::resize(inst.folders.targetPath, QFileInfo(inst.folders.targetPath).size() / 2));
        const QByteArray damaged = fileHash(inst.folders.targetPath);
        const QString signature = inst.signature();
        const QString templateKept = inst.dir.filePath(QStringLiteral("data.yms"));
        QVERIFY(QFile::rename(inst.folders.templatePath, templateKept));

        QCOMPARE(inst.merge(), MergeOutcome::Failed);
        QCOMPARE(inst.statuses, (QList<MergeStatus>{MergeStatus::Mending, MergeStatus::Failed}));
        QVERIFY2(inst.lastError.startsWith(QStringLiteral("空白词库模板 ")) && inst.lastError.contains(QStringLiteral("data.yms")),
                 qPrintable(inst.lastError));
        QVERIFY(MergeReport::message(inst.outcome).contains(QStringLiteral("词库仍是上次合并的内容")));
        QCOMPARE(fileHash(inst.folders.targetPath), damaged);
        QCOMPARE(inst.signature(), signature);
        QCOMPARE(MergeFixture::dataFiles(inst), QStringList{QStringLiteral("data.ymr")});

        QVERIFY(QFile::rename(templateKept, inst.folders.templatePath));
        QCOMPARE(inst.merge(), MergeOutcome::Rebuilt);
        QCOMPARE(inst.mergedRows(), 3);
    }

    // A fault the merge's check does not read (a table page in the middle; a seal of another
    // installation; the size and time kept) is found by a program's own opening of the file,
    // which says so; the program has it forgotten, and the next merge builds it again.
    void aFaultFoundByTheProgramIsMergedAgain_data()
    {
        QTest::addColumn<QString>("spoil");
        QTest::addColumn<QString>("reason");
        QTest::newRow("damaged table pages") << "pages" << "词库文件 data.ymr 已经损坏，无法读取";
        QTest::newRow("sealed for another installation") << "reseal" << "词库文件 data.ymr 不属于本安装（词典密码不符）";
    }

    void aFaultFoundByTheProgramIsMergedAgain()
    {
        QFETCH(QString, spoil);
        QFETCH(QString, reason);
        Installation inst;
        QVERIFY(makeDictionary(inst.dict(QStringLiteral("a.yomira")), 400,
                               QStringLiteral("an entry with text enough to fill pages ")));
        QCOMPARE(inst.merge(), MergeOutcome::Rebuilt);
        const QString target = inst.folders.targetPath;
        if (spoil == QLatin1String("pages")) {
            QVERIFY(SpoiledFile::spoil(target, spoil));
        } else {
            QVERIFY(SpoiledFile::keepingTime(target, [&] {
                Database db;
                return db.open(target) && PasswordSeal::write(db, QStringLiteral("someone else's"));
            }));
        }
        QCOMPARE(inst.merge(), MergeOutcome::Unchanged);
        DictionaryFile dictionary;
        QVERIFY(!dictionary.Open(target, password(), DictionaryFile::Order::Lookup));
        QVERIFY2(MergeReport::mergedDictionaryUnreadable(dictionary.openFailure()).startsWith(reason),
                 qPrintable(MergeReport::mergedDictionaryUnreadable(dictionary.openFailure())));

        ForgetMergedDictionary(inst.folders);
        QCOMPARE(inst.merge(), MergeOutcome::Rebuilt);
        QCOMPARE(inst.mergedRows(), 400);
        QVERIFY(dictionary.Open(target, password(), DictionaryFile::Order::Lookup));
        QCOMPARE(inst.merge(), MergeOutcome::Unchanged);
    }

    void statusPictures()
    {
        QCOMPARE(MergeStatusPicture(MergeStatus::Merging), QStringLiteral("425.sys"));
        QCOMPARE(MergeStatusPicture(MergeStatus::Mending), QStringLiteral("428.sys"));
        QCOMPARE(MergeStatusPicture(MergeStatus::Done), QStringLiteral("426.sys"));
        QCOMPARE(MergeStatusPicture(MergeStatus::Failed), QStringLiteral("427.sys"));
    }
};

YOMIRA_TEST(DictionaryMergeTest)
#include "tst_DictionaryMerge.moc"
