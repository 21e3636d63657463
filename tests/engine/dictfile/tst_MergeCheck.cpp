/*
 * Checks which dictionary files may join the merged dictionary and what reason is given for those
 * that may not. The field limits are read from the template database and passed to CheckMergeable.
 * A table of rows then describes one file each: how it is made, which statements damage it and the
 * exact reason expected. Each file is judged twice, first on its own and then by a full merge
 * beside a good file, and both must give the same answer.
 */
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
    // A template that cannot be opened yields default-constructed limits instead of an error.
    Database db;
    return db.open(templatePath(), Database::OpenMode::ReadOnly) ? FieldLimits::of(db, QStringLiteral("main"))
                                                                 : FieldLimits();
}

// What the check says of the file at `path`, opened on its own.
QString checkOf(const QString &path)
{
    // A failed opening returns the database's own error text, so it turns up in the comparison in
    // place of a reason.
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
        // The leading :: is needed because this slot has the same name as the free function and
        // hides it inside the class.
        const FieldLimits limits = ::templateLimits();
        // A limit of 0 means the field has none: the 10000 characters put into Jieshi below are
        // not reported.
        const QList<std::pair<EntryRecord::Field, int>> expected{
            {EntryRecord::Jiaming, 255}, {EntryRecord::Yindiao, 50}, {EntryRecord::Hanzi, 255},
            {EntryRecord::Cixing, 255},  {EntryRecord::Jieshi, 0},   {EntryRecord::Liju, 0},
            {EntryRecord::Lijujieshi, 0}, {EntryRecord::Fenlei, 255}, {EntryRecord::Ziliao, 0},
            {EntryRecord::JiamingB, 255}};
        for (const auto &[field, limit] : expected)
            QCOMPARE(limits.limit(field), limit);

        EntryRecord record;
        // Exactly 255 characters, which still fits; the tone of 51 is one over its limit of 50.
        record.jiaming = QString(255, QChar(u'か'));
        record.jiamingB = record.jiaming;
        record.yindiao = QString(51, QLatin1Char('0'));
        record.jieshi = QString(10000, QLatin1Char('x'));
        // Characters beyond the basic plane count once, as SQLite counts them.
        record.fenlei = QString::fromUcs4(std::u32string(255, U'\U00020000').c_str(), 255);
        // The category holds 255 characters that take two UTF-16 units each, so its QString size
        // is 510. Counting units instead of characters would wrongly report Fenlei here as well.
        QCOMPARE(limits.exceeded(record), QList<EntryRecord::Field>{EntryRecord::Yindiao});
        // One character over the limit adds a second field. The result lists Yindiao before Hanzi,
        // and the comparison depends on that order.
        record.hanzi = QString(256, QChar(u'字'));
        QCOMPARE(limits.exceeded(record), (QList<EntryRecord::Field>{EntryRecord::Yindiao, EntryRecord::Hanzi}));
    }

    void files_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("encoding");
        QTest::addColumn<EntryRecord>("row");
        QTest::addColumn<int>("hanri");
        QTest::addColumn<QString>("spoil");  // statements run on the file, '|' between them
        QTest::addColumn<QString>("reason"); // empty: the file merges

        const EntryRecord plain = storedRow(QStringLiteral("ji"));
        // The same 300 characters serve the next two over-long rows, which differ only in
        // direction: hanri 0 calls the field 读音, hanri 1 calls it 拼音.
        const QString longReading = QString(300, QChar(u'か'));
        QTest::newRow("fits") << "fits.yomira" << "UTF-8" << plain << 1 << QString() << QString();
        // Reading and tone sit exactly on 255 and 50, so the limits are inclusive.
        QTest::newRow("at the limits") << "limits.yomira" << "UTF-8"
                                       << storedRow(QString(255, QChar(u'か')), QString(50, QLatin1Char('1'))) << 0
                                       << QString() << QString();
        // Only 0 and 1 name a direction; NULL is not tried here.
        QTest::newRow("hanri 7") << "hanri7.yomira" << "UTF-8" << plain << 7 << QString()
                                 << QStringLiteral("有 1 条记录分不出是日汉词条还是汉日词条");
        // Fields are named as the entry page labels them, by the direction of the rows.
        QTest::newRow("long reading") << "long.yomira" << "UTF-8" << storedRow(longReading) << 0 << QString()
                                      << QStringLiteral("有 1 条记录的读音超过 255 个字");
        QTest::newRow("long pinyin") << "pinyin.yomira" << "UTF-8" << storedRow(longReading) << 1 << QString()
                                     << QStringLiteral("有 1 条记录的拼音超过 255 个字");
        QTest::newRow("long tone") << "tone.yomira" << "UTF-8" << storedRow(QStringLiteral("ji"), QString(51, QLatin1Char('1')))
                                   << 0 << QString() << QStringLiteral("有 1 条记录的音调超过 50 个字");
        // The file's first row is Chinese-to-Japanese and fits; the inserted one is
        // Japanese-to-Chinese with 300 characters of written form and 51 of tone. SQLite's printf
        // repeats the character as often as the precision says. Each field gets its own count, and
        // the tone is named as in a Japanese entry.
        QTest::newRow("long written form, both directions")
            << "both.yomira" << "UTF-8" << plain << 1
            << "INSERT INTO zhubiao (jiaming, hanzi, yindiao, hanri) VALUES ('b', printf('%.300c', 'x'), printf('%.51c', '1'), 0)"
            << QStringLiteral("有 1 条记录的音调超过 50 个字，有 1 条记录的汉字超过 255 个字");
        // The content would fit, but the encoding of the whole database rules the file out, and
        // the reason quotes it.
        QTest::newRow("UTF-16") << "utf16.yomira" << "UTF-16le" << plain << 0 << QString()
                                << QStringLiteral("文件的文字编码是 UTF-16le，词典文件必须是 UTF-8");

        // Bytes that are no UTF-8, stored as text (or as a blob) in a text field: the reason
        // names the row and the field.
        const struct {
            // The direction decides the wording of the reason: the same yindiao field is 音调 for
            // hanri 0 and 声调 for hanri 1. Where the reading itself is damaged, the reason shows it
            // with a replacement character.
            const char *kind;
            const char *field;
            const char *bytes;
            int hanri;
            const char *reason;
        } notUtf8[] = {
            {"a stray byte in the senses", "jieshi", "E381845BFF726E30575B5D", 0, "读音为“ji”的记录的释义"},
            {"an overlong form in the written form", "hanzi", "C0AF", 0, "读音为“ji”的记录的汉字"},
            {"a surrogate in the examples", "liju", "EDA080", 0, "读音为“ji”的记录的例句"},
            {"a cut sequence at the end of the material", "ziliao", "41E381", 0, "读音为“ji”的记录的补充"},
            {"a code point beyond Unicode in the translations", "lijujieshi", "F4908080", 0, "读音为“ji”的记录的译文"},
            {"a broken tone of a Chinese-to-Japanese entry", "yindiao", "FF", 1, "拼音为“ji”的记录的声调"},
            {"a broken reading", "jiaming", "6A69FF", 0, "读音为“ji�”的记录的读音"},
        };
        // SQLite does not validate bytes cast from a blob to TEXT, so the damage reaches the file
        // as written. The UPDATE needs no WHERE because the file holds a single row at that point.
        for (const auto &bad : notUtf8)
            QTest::addRow("%s", bad.kind)
                << "bytes.yomira" << "UTF-8" << plain << bad.hanri
                << QStringLiteral("UPDATE zhubiao SET %1 = CAST(X'%2' AS TEXT)").arg(QLatin1String(bad.field), QLatin1String(bad.bytes))
                << QString::fromUtf8(bad.reason) + QStringLiteral("不是 UTF-8 编码的文字");
        // Without the CAST the value keeps the blob type; it is judged by its bytes just like
        // text.
        QTest::newRow("broken bytes as a blob") << "blob.yomira" << "UTF-8" << plain << 0
                                                << "UPDATE zhubiao SET cixing = X'FF'"
                                                << QStringLiteral("读音为“ji”的记录的词性不是 UTF-8 编码的文字");
        // With a NULL reading and an empty written form there is nothing to call the row by, so
        // the reason describes it instead. Both damaged fields of the one row are listed, joined
        // by 、.
        QTest::newRow("a row without reading and written form")
            << "blank.yomira" << "UTF-8" << plain << 0
            << "UPDATE zhubiao SET jiaming = NULL, hanzi = '', jieshi = CAST(X'FF' AS TEXT), liju = CAST(X'FF' AS TEXT)"
            << QStringLiteral("一条读音和汉字都为空的记录的释义、例句不是 UTF-8 编码的文字");
        // With more than one damaged row the reason gives the count and names only the first as an
        // example.
        QTest::newRow("two rows") << "two.yomira" << "UTF-8" << plain << 0
                                  << "UPDATE zhubiao SET jieshi = CAST(X'FF' AS TEXT)|INSERT INTO zhubiao (jiaming, hanzi, "
                                     "jieshi, hanri) VALUES ('b', CAST(X'FF' AS TEXT), 'x', 0)"
                                  << QStringLiteral("有 2 条记录含有不是 UTF-8 编码的文字，例如读音为“ji”的记录的释义");
        // A NUL and characters beyond the basic plane are UTF-8.
        QTest::newRow("NUL and a four-byte character") << "nul.yomira" << "UTF-8" << plain << 0
                                                       << "UPDATE zhubiao SET jieshi = CAST(X'4100F0A0808042' AS TEXT)"
                                                       << QString();
    }

    // The check says why, and the merge leaves the file out for that very reason (and takes
    // the files that pass).
    void files()
    {
        QFETCH(QString, name);
        QFETCH(QString, encoding);
        QFETCH(EntryRecord, row);
        QFETCH(int, hanri);
        QFETCH(QString, spoil);
        QFETCH(QString, reason);

        // Every data row gets its own installation, so no file or merged dictionary carries over
        // from the row before.
        MergeFixture::Installation installation;
        const QString path = installation.dict(name);
        QVERIFY(makeUncheckedDictionary(path, encoding, row, hanri));
        // An empty spoil runs nothing. Because '|' separates the statements, none of them may
        // contain it, which rules out SQL's || operator.
        for (const QString &sql : spoil.split(QLatin1Char('|'), Qt::SkipEmptyParts))
            QVERIFY2(alter(path, sql), qPrintable(sql));
        QCOMPARE(checkOf(path), reason);

        // Three good rows give the merge something to take even when the file under test is left
        // out. A passing file adds its single row, hence 4 merged rows against 3.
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
            // The inner block ends this writable connection before the file is opened again
            // read-only.
            Database db;
            QVERIFY(db.open(path));
            // The seal is rewritten for another password, so it no longer matches the password()
            // given to the check.
            QVERIFY(PasswordSeal::write(db, QStringLiteral("another installation")));
        }
        Database db;
        QVERIFY(db.open(path, Database::OpenMode::ReadOnly));
        // Starting from None shows that the check itself set the failure.
        DictionaryFile::OpenFailure failure = DictionaryFile::OpenFailure::None;
        QVERIFY(!CheckMergeable(db, QStringLiteral("main"), password(), ::templateLimits(), &failure).isEmpty());
        QCOMPARE(failure, DictionaryFile::OpenFailure::ForeignSeal);
    }
};

YOMIRA_TEST(MergeCheckTest)
#include "tst_MergeCheck.moc"
