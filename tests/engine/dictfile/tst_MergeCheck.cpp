#include "dictfile/FieldLimits.h"
#include "dictfile/MergeCheck.h"
#include "DictionaryFixture.h"
#include "MergeFixture.h"
#include "TestRegistry.h"

#include <QTest>

using namespace DictionaryFixture;

namespace {

FieldLimits templateLimits()
{
    Database db;
    return db.open(templatePath(), Database::OpenMode::ReadOnly) ? FieldLimits::of(db, QStringLiteral("main"))
                                                                 : FieldLimits();
}

// What the check says of the file at `path`, opened on its own.
QString checkOf(const QString &path)
{
    Database db;
    if (!db.open(path, Database::OpenMode::ReadOnly))
        return db.lastError();
    return CheckMergeable(db, QStringLiteral("main"), password(), templateLimits());
}

EntryRecord storedRow(const QString &reading, const QString &tone = QString())
{
    EntryRecord row = entry(reading, QStringLiteral("字"));
    row.yindiao = tone;
    return row;
}

} // namespace

// The one check that decides whether a file joins the merged dictionary, asked by the merge
// and by the manager's import.
class MergeCheckTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private Q_SLOTS:
    void templateLimits()
    {
        const FieldLimits limits = ::templateLimits();
        const QList<std::pair<EntryRecord::Field, int>> expected{
            {EntryRecord::Jiaming, 255}, {EntryRecord::Yindiao, 50}, {EntryRecord::Hanzi, 255},
            {EntryRecord::Cixing, 255},  {EntryRecord::Jieshi, 0},   {EntryRecord::Liju, 0},
            {EntryRecord::Lijujieshi, 0}, {EntryRecord::Fenlei, 255}, {EntryRecord::Ziliao, 0},
            {EntryRecord::JiamingB, 255}};
        for (const auto &[field, limit] : expected)
            QCOMPARE(limits.limit(field), limit);

        EntryRecord record;
        record.jiaming = QString(255, QChar(u'か'));
        record.jiamingB = record.jiaming;
        record.yindiao = QString(51, QLatin1Char('0'));
        record.jieshi = QString(10000, QLatin1Char('x'));
        // Characters beyond the basic plane count once, as SQLite counts them.
        record.fenlei = QString::fromUcs4(std::u32string(255, U'\U00020000').c_str(), 255);
        QCOMPARE(limits.exceeded(record), QList<EntryRecord::Field>{EntryRecord::Yindiao});
        record.hanzi = QString(256, QChar(u'字'));
        QCOMPARE(limits.exceeded(record), (QList<EntryRecord::Field>{EntryRecord::Yindiao, EntryRecord::Hanzi}));
    }

    void files_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("encoding");
        QTest::addColumn<EntryRecord>("row");
        QTest::addColumn<int>("hanri");
        QTest::addColumn<QString>("reason"); // empty: the file merges

        const EntryRecord plain = storedRow(QStringLiteral("ji"));
        QTest::newRow("fits") << "fits.yomira" << "UTF-8" << plain << 1 << QString();
        QTest::newRow("at the limits") << "limits.yomira" << "UTF-8"
                                       << storedRow(QString(255, QChar(u'か')), QString(50, QLatin1Char('1'))) << 0
                                       << QString();
        QTest::newRow("hanri 7") << "hanri7.yomira" << "UTF-8" << plain << 7
                                 << QStringLiteral("有 1 条记录的 hanri 不是 0 或 1");
        QTest::newRow("long reading") << "long.yomira" << "UTF-8" << storedRow(QString(300, QChar(u'か'))) << 0
                                      << QStringLiteral("有 1 条记录的 jiaming 超过 255 个字，有 1 条记录的 jiamingB 超过 255 个字");
        QTest::newRow("long tone") << "tone.yomira" << "UTF-8" << storedRow(QStringLiteral("ji"), QString(51, QLatin1Char('1')))
                                   << 0 << QStringLiteral("有 1 条记录的 yindiao 超过 50 个字");
        QTest::newRow("UTF-16") << "utf16.yomira" << "UTF-16le" << plain << 0
                                << QStringLiteral("文件的文字编码是 UTF-16le，词典文件必须是 UTF-8");
    }

    // The check says why, and the merge leaves the file out for that very reason (and takes
    // the files that pass).
    void files()
    {
        QFETCH(QString, name);
        QFETCH(QString, encoding);
        QFETCH(EntryRecord, row);
        QFETCH(int, hanri);
        QFETCH(QString, reason);

        MergeFixture::Installation installation;
        const QString path = installation.dict(name);
        QVERIFY(makeUncheckedDictionary(path, encoding, row, hanri));
        QCOMPARE(checkOf(path), reason);

        QVERIFY(makeDictionary(installation.dict(QStringLiteral("good.yomira")), 3, QStringLiteral("g")));
        QCOMPARE(installation.merge(), MergeOutcome::Rebuilt);
        if (reason.isEmpty()) {
            QVERIFY(installation.leftOut.isEmpty());
            QCOMPARE(installation.mergedRows(), 4);
        } else {
            QCOMPARE(installation.leftOut.size(), 1);
            QCOMPARE(installation.leftOut.first().name, name);
            QCOMPARE(installation.leftOut.first().reason, reason);
            QCOMPARE(installation.mergedRows(), 3);
        }
    }

    // A file that is no dictionary of this installation is told by the dictionary check.
    void notADictionary()
    {
        const QString path = m_dir.filePath(QStringLiteral("foreign.yomira"));
        QVERIFY(makeDictionary(path, 1, QStringLiteral("f")));
        {
            Database db;
            QVERIFY(db.open(path));
            QVERIFY(PasswordSeal::write(db, QStringLiteral("another installation")));
        }
        Database db;
        QVERIFY(db.open(path, Database::OpenMode::ReadOnly));
        DictionaryFile::OpenFailure failure = DictionaryFile::OpenFailure::None;
        QVERIFY(!CheckMergeable(db, QStringLiteral("main"), password(), ::templateLimits(), &failure).isEmpty());
        QCOMPARE(failure, DictionaryFile::OpenFailure::ForeignSeal);
    }
};

YOMIRA_TEST(MergeCheckTest)
#include "tst_MergeCheck.moc"
