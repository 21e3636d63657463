/*
 * Builds one dictionary file in a temporary folder before the first test runs and leaves its path
 * in a member that the later slots share. Each slot opens that file, or a copy of it, through
 * OpenWordList with its own DictionaryFile, then compares the readings in record order or the
 * reason the opening failed. The shared file must stay unchanged between slots.
 */
#include "dictfile/DictionaryFile.h"
#include "TestRegistry.h"
#include "DictionaryFixture.h"

#include <QTemporaryDir>
#include <QTest>

using namespace DictionaryFixture;

// The drill's word list: the Japanese-to-Chinese records of a dictionary file, by reading.
class DictionaryWordListTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_path;

    static QStringList readings(const DictionaryFile &file)
    {
        // Positions run from 0 to RecordCount() - 1, in the order the opened list delivers them,
        // so the result shows both selection and sorting.
        QStringList out;
        for (int i = 0; i < file.records().RecordCount(); ++i)
            out.append(file.EntryAt(i).jiaming);
        return out;
    }

private Q_SLOTS:
    void initTestCase()
    {
        EntryRecord withCategory = entry(QStringLiteral("ねこ"), QStringLiteral("猫"));
        withCategory.fenlei = QStringLiteral("动物 标准日本语");
        EntryRecord sameReading = entry(QStringLiteral("かく"), QStringLiteral("書く"));
        EntryRecord sameReadingLater = entry(QStringLiteral("かく"), QStringLiteral("描く"));
        sameReadingLater.fenlei = QStringLiteral("动物");
        m_path = m_dir.filePath(QStringLiteral("words.yomira"));
        // The rows are stored out of reading order, so the order expected later can only come from
        // the list itself. The entry made with a final true is Chinese-to-Japanese and must not
        // appear: six rows in the file give five in the list.
        QVERIFY(makeDictionary(m_path, {withCategory, entry(QStringLiteral("māo"), QStringLiteral("猫"), true),
                                        sameReadingLater, entry(QStringLiteral("あい"), QStringLiteral("愛")),
                                        sameReading}));
        // A record written without a direction counts as Japanese-to-Chinese.
        QVERIFY(alter(m_path, QStringLiteral("INSERT INTO zhubiao (jiaming, jiamingB, hanri) VALUES ('ん', 'ん', NULL)")));
    }

    void japaneseToChineseByReading()
    {
        DictionaryFile file;
        QVERIFY2(file.OpenWordList(m_path, password()), qPrintable(file.lastError()));
        // Ties keep the file's order (描く was stored before 書く).
        QCOMPARE(readings(file), (QStringList{"あい", "かく", "かく", "ねこ", "ん"}));
        QCOMPARE(file.EntryAt(1).hanzi, QStringLiteral("描く"));
        QCOMPARE(file.EntryAt(2).hanzi, QStringLiteral("書く"));
    }

    void theDrillChoosesAmongThem()
    {
        DictionaryFile file;
        const auto animals = [](const RecordView &row, const DictionaryColumns &columns) {
            return row.text(columns[EntryRecord::Fenlei]).contains(QStringLiteral("动物"));
        };
        QVERIFY(file.OpenWordList(m_path, password(), animals));
        // The category of ねこ holds two words, which is why the filter uses contains. Only one of
        // the two かく records carries the category, so the reading appears once here.
        QCOMPARE(readings(file), (QStringList{"かく", "ねこ"}));
    }

    void sameChecksAsEveryOpening()
    {
        const QString foreign = m_dir.filePath(QStringLiteral("foreign.yomira"));
        // The table is dropped from a copy, because the other slots still need the shared file
        // intact.
        QVERIFY(QFile::copy(m_path, foreign));
        QVERIFY(alter(foreign, QStringLiteral("DROP TABLE yomira_seal")));
        DictionaryFile file;
        QVERIFY(!file.OpenWordList(foreign, password()));
        QCOMPARE(file.openFailure(), DictionaryFile::OpenFailure::ForeignSeal);
        QVERIFY(!file.IsOpen());
        QVERIFY(!file.OpenWordList(m_dir.filePath(QStringLiteral("missing.yomira")), password()));
        // The same object has just failed with ForeignSeal, so this also shows that a new attempt
        // replaces the earlier reason.
        QCOMPARE(file.openFailure(), DictionaryFile::OpenFailure::Missing);
    }
};

// Q_OBJECT in a .cpp file needs the generated .moc included after the class, or its meta-object
// code is not compiled in.
YOMIRA_TEST(DictionaryWordListTest)
#include "tst_DictionaryWordList.moc"
