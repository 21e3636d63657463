/*
 * Table-driven checks of the strings the drill builds from a dictionary entry, for typing in the
 * ticker and for speaking, and of the notices for a page that cannot be shown. Entries pass
 * through DictionaryAppender::storedFromTyped before a text function sees them, so the rows also
 * cover the way back from the stored form. Qt Test runs a slot once for each row that its _data
 * twin adds.
 */
#include "DrillTexts.h"
#include "TestRegistry.h"
#include "dictfile/DictionaryAppender.h"
#include "dictfile/EntryRecord.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

namespace {

// An entry as typed, stored as the editor stores it.
EntryRecord stored(const QString &reading, const QString &written, const QString &accent = QString())
{
    EntryRecord e;
    e.jiaming = reading;
    e.hanzi = written;
    e.yindiao = accent;
    return DictionaryAppender::storedFromTyped(e);
}

} // namespace

// What the drill types and speaks of an entry.
class DrillTextsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void word_data()
    {
        QTest::addColumn<QString>("reading");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("accent");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("spoken");
        // The accent goes into the entry but into neither text: the ticker gets ねこ[猫] and the
        // speech only 猫.
        QTest::newRow("written form read, not its accent") << "ねこ" << "猫" << "1" << "ねこ[猫]" << "猫";
        QTest::newRow("no written form") << "ねこ" << "" << "" << "ねこ" << "ねこ";
        QTest::newRow("voiced katakana back from store form") << "ガス" << "ガス" << "" << "ガス[ガス]" << "ガス";
        // Such a written form is not spoken in part: the reading takes its place as a whole. The
        // ticker still shows it unchanged, brackets within brackets.
        QTest::newRow("Latin letters, blanks, brackets: the reading")
            << "ティーシャツ" << "T (shirt) [x]" << "" << "ティーシャツ[T (shirt) [x]]" << "ティーシャツ";
        QTest::newRow("origin tag removed whole") << "アルバイト" << "[德]Arbeit" << "3" << "アルバイト[[德]Arbeit]"
                                                  << "アルバイト";
        QTest::newRow("full-width letters stay") << "エー" << "Ａ" << "" << "エー[Ａ]" << "Ａ";
        // Speech drops ～ and … and turns / into 、 while the ticker keeps all three signs.
        QTest::newRow("wave and dots not read, slash a pause") << "いろいろ" << "色々～/色色…" << ""
                                                               << "いろいろ[色々～/色色…]" << "色々、色色";
    }
    void word()
    {
        QFETCH(QString, reading);
        QFETCH(QString, written);
        QFETCH(QString, accent);
        QFETCH(QString, typed);
        QFETCH(QString, spoken);
        const EntryRecord entry = stored(reading, written, accent);
        QCOMPARE(WordTickerText(entry), typed);
        QCOMPARE(WordSpeechText(entry), spoken);
    }

    void explanation_data()
    {
        QTest::addColumn<QString>("cixing");
        QTest::addColumn<QString>("jieshi");
        QTest::addColumn<QString>("partOfSpeech");
        QTest::addColumn<QString>("meaning");
        QTest::newRow("one of each") << "[1]名词" << "[1.1]猫。" << "名词" << "猫。";
        // The first marker leaves nothing behind and each later one becomes ；, also where the part
        // number changes, so three meanings get two separators. The 。 in front of a marker stays.
        QTest::newRow("later markers become separators")
            << "[1]名词[2]サ变动词" << "[1.1]学习。[1.2]用功。[2.1]学习。" << "名词；サ变动词" << "学习。；用功。；学习。";
        // Digits and periods go outside brackets as well, and leave no ；: 3.5公斤 comes out as 公斤.
        QTest::newRow("digits and periods of the text go too") << "[1]名词.2" << "[1.1]3.5公斤" << "名词" << "公斤";
        QTest::newRow("empty") << "" << "" << "" << "";
        // Marks with a letter inside, in either case, go without leaving a ；, so x joins 名词
        // directly.
        QTest::newRow("language marks are no markers")
            << "[1]名词[j]x[/j]" << "[1.1][J]ねこ[/J]，[C]猫[/C]" << "名词x" << "ねこ，猫";
        QTest::newRow("voiced katakana back from store form") << "[1]名词" << "[1.1]ガス" << "名词" << "ガス";
    }
    void explanation()
    {
        QFETCH(QString, cixing);
        QFETCH(QString, jieshi);
        QFETCH(QString, partOfSpeech);
        QFETCH(QString, meaning);
        EntryRecord typed;
        typed.cixing = cixing;
        typed.jieshi = jieshi;
        const EntryRecord entry = DictionaryAppender::storedFromTyped(typed);
        QCOMPARE(PartOfSpeechText(entry), partOfSpeech);
        QCOMPARE(MeaningText(entry), meaning);
    }

    void examplesWithoutLanguageMarks()
    {
        EntryRecord typed;
        typed.liju = "[1.1.1][J]ガスが[/J]来た。[1.1.2]二つ目";
        typed.lijujieshi = "[1.1.1][C]煤气[/c]来了。[1.1.2]第二";
        const ExampleList list = EntryExamples(DictionaryAppender::storedFromTyped(typed));
        // The parentheses keep the macro from taking the commas inside the braces as separators
        // between its own arguments.
        QCOMPARE(list.examples, (QStringList{"ガスが来た。", "二つ目"}));
        QCOMPARE(list.translations, (QStringList{"煤气来了。", "第二"}));
        QCOMPARE(ExampleSpeechText("～を読む/読んだ…"), QString("を読む、読んだ"));
    }

    // A page of the drill's own that is missing, or that something else (a FIFO, a folder)
    // stands in for, is said to be what it is: in the ticker by its name, by the start with
    // its path.
    void aPageThatCannotBeShown_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<QString>("text"); // %1: the page's path
        QTest::newRow("missing") << "missing" << "找不到 SETUP.HTM，请重新安装。"
                                 << "找不到背单词程序的页面 %1，请重新安装。";
        QTest::newRow("FIFO") << "FIFO" << "SETUP.HTM 不是普通文件，请重新安装。"
                              << "背单词程序的页面 %1 不是普通文件，请重新安装。";
        QTest::newRow("folder") << "folder" << "SETUP.HTM 不是普通文件，请重新安装。"
                                << "背单词程序的页面 %1 不是普通文件，请重新安装。";
    }
    void aPageThatCannotBeShown()
    {
        QFETCH(QString, kind);
        QFETCH(QString, notice);
        QFETCH(QString, text);
        QTemporaryDir dir;
        // Only a path so far: the row "missing" is complete without a further step. Whatever the
        // other rows create here is removed together with dir at the end of the scope.
        const QString page = dir.filePath("SETUP.HTM");
        // Opening a FIFO to read blocks until something opens it for writing, so this row would
        // hang if the page were simply opened to see whether it can be read.
        if (kind == "FIFO")
            QCOMPARE(::mkfifo(QFile::encodeName(page).constData(), 0644), 0);
        else if (kind == "folder")
            QVERIFY(QDir().mkdir(page));
        QCOMPARE(MissingPageNotice(page), notice);
        QCOMPARE(MissingPageText(page), text.arg(page));
    }
};

YOMIRA_TEST(DrillTextsTest)
#include "tst_DrillTexts.moc"
