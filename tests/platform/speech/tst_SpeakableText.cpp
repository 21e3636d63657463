/*
 * Feeds SpeakableText one string per table row and compares the whole result, with no state
 * carried between rows. Marks turn into the pause 、 or a single blank, and neither survives at the
 * ends of the text. Separators inside numbers depend on the digits around them, and numbers in one
 * character come out as plain digits. Several rows mix these rules, so changing one rule can move
 * rows named after another.
 */
#include "SpeakableText.h"
#include "TestRegistry.h"

#include <QTest>

// Only words reach the speech service: what speech-dispatcher would read by name goes, the
// pauses and the gaps between words stay.
class SpeakableTextTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void onlyWordsAndPausesRemain_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("a word") << "明日" << "明日";
        QTest::newRow("kana with their own marks") << "コーヒー々ゝ" << "コーヒー々ゝ";
        QTest::newRow("a word with its accent in brackets") << "明日(3)" << "明日 3";
        QTest::newRow("full-width brackets around the reading") << "明日（あした）" << "明日 あした";
        // Two ； go in and one pause comes out, because the last has no word after it.
        QTest::newRow("the read-aloud texts of a page, each ended by ；") << "明日；あした；" << "明日、あした";
        QTest::newRow("sentences: 。 becomes the pause speech-dispatcher keeps")
            << "こんにちは。日本語の読み上げができます。" << "こんにちは、日本語の読み上げができます";
        QTest::newRow("a question and an exclamation") << "本当？いいね！" << "本当、いいね";
        QTest::newRow("ASCII punctuation") << "yes, no; maybe: ok." << "yes、no、maybe、ok";
        QTest::newRow("quotes: a gap, no name") << "「はい」と言った" << "はい と言った";
        QTest::newRow("the middle dot of a loan word") << "コーヒー・カップ" << "コーヒー カップ";
        QTest::newRow("wave dash and slash") << "～する/しない" << "する しない";
        QTest::newRow("a symbol before a pause: the pause wins") << "犬）、猫" << "犬、猫";
        QTest::newRow("a pause before a symbol: the pause wins") << "犬、（猫" << "犬、猫";
        QTest::newRow("blanks and line breaks become one blank") << "a  \t\nb" << "a b";
        QTest::newRow("nothing at either end") << "（・。明日…）" << "明日";
        QTest::newRow("symbols alone") << "（）【】〔〕★※→" << "";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("a number's decimal point stays") << "3.5キロ、２．５、0.25" << "3.5キロ、２．５、0.25";
        // The point counts as decimal only with a digit right after it; here a blank follows, and
        // the pause swallows that blank.
        QTest::newRow("a period after a number ends it") << "3. 次" << "3、次";
        // speech-dispatcher puts a blank before a comma between digits, and espeak-ng then
        // reads "1 ,000" digit by digit.
        QTest::newRow("thousands: the number whole") << "1,000円、12,345,678人" << "1000円、12345678人";
        QTest::newRow("full-width thousands") << "１，０００円" << "１０００円";
        QTest::newRow("thousands and a decimal point") << "1,000.5" << "1000.5";
        // A comma groups only when exactly three digits follow. One, four and two digits follow
        // here, so each comma becomes a pause, like the 、 already between the numbers.
        QTest::newRow("a comma between digits that groups nothing is a pause") << "2,3、1,0000、1,00" << "2、3、1、0000、1、00";
        // Numbers in one character become the digits of their value, spoken on their own.
        QTest::newRow("numbers in circles") << "①番と⑳番、㉑と㊿" << "1番と20番、21と50";
        QTest::newRow("numbers in brackets") << "⑴ 本、⒇、㈠、㈩" << "1 本、20、1、10";
        QTest::newRow("numbers with a full stop") << "⒈日本⒛" << "1日本20";
        QTest::newRow("ideographs in circles") << "㊀㊉" << "1 10";
        QTest::newRow("black and sans-serif circles") << "❶❿➀➓⓫⓴⓵⓾⓪" << "1 10 1 10 11 20 1 10 0";
        // The blank is added only between digits: 1①2 must not be read as 112, while 第 is no digit
        // and stays joined to the 3.
        QTest::newRow("kept apart from digits beside them") << "1①2、第③3" << "1 1 2、第3 3";
        QTest::newRow("raised and lowered digits") << "10²、m²、H₂O" << "10 2、m2、H2O";
        QTest::newRow("a fraction: the digits of its parts") << "½杯" << "1 2杯";
        // The minus leaves only a gap, so -5 is spoken as 5; ¥ and % stand at the ends and leave
        // nothing.
        QTest::newRow("currency, percent and minus are symbols") << "¥100で-5%" << "100で 5";
        // Unlike other symbols these leave no blank, which would split the word in two.
        QTest::newRow("a soft hyphen or zero-width space inside a word") << QString("日\u00AD本\u200B語") << "日本語";
        // 𠮷 takes two UTF-16 units, and neither is a letter when tested alone as a QChar.
        QTest::newRow("a character beyond the basic plane") << QString("𠮷野家") << QString("𠮷野家");
        QTest::newRow("Greek and full-width letters are letters") << "αＡ" << "αＡ";
    }
    void onlyWordsAndPausesRemain()
    {
        QFETCH(QString, text);
        QFETCH(QString, spoken);
        QCOMPARE(SpeakableText(text), spoken);
    }
};

YOMIRA_TEST(SpeakableTextTest)
#include "tst_SpeakableText.moc"
