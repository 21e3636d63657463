/*
 * Checks two small conversions by table: a locale to the setup file's name and the window title,
 * and the colour text of the setup file to a colour. Both are plain function calls without files
 * or windows, so a new case is just a new row.
 */
#include "ParseRGB.h"
#include "SystemLanguage.h"
#include "TestRegistry.h"

#include <QTest>

// The desktop's language choosing the setup file and the title; the buttons' colour text.
class LauncherLanguageAndColourTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The language alone does not decide: zh_TW and zh_HK get the same file and title as en_US,
    // and naming the script, as in zh_Hans_CN, changes nothing for mainland China.
    void localeChoosesFileAndTitle_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("title");
        const QString chinese = QStringLiteral("安装“Tessaro”系列软件");
        const QString other = QStringLiteral("Install Tessaro SoftWare");
        QTest::newRow("zh_CN") << "zh_CN" << "setupGBNT.ini" << chinese;
        QTest::newRow("zh_Hans_CN") << "zh_Hans_CN" << "setupGBNT.ini" << chinese;
        QTest::newRow("zh_TW") << "zh_TW" << "setupNT.ini" << other;
        QTest::newRow("zh_HK") << "zh_HK" << "setupNT.ini" << other;
        QTest::newRow("C") << "C" << "setupNT.ini" << other;
        QTest::newRow("en_US") << "en_US" << "setupNT.ini" << other;
    }
    void localeChoosesFileAndTitle()
    {
        QFETCH(QString, locale);
        QFETCH(QString, file);
        QFETCH(QString, title);
        QCOMPARE(SetupInfoFileName(QLocale(locale)), file);
        QCOMPARE(LauncherTitle(QLocale(locale)), title);
    }

    // Expected colours are in the #rrggbb form of QColor::name(). With fewer than two commas, or
    // nothing before the first, the answer is white; an empty part further on counts as 0.
    void parseRgb_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("colour");
        QTest::newRow("red") << "255,0,0" << "#ff0000";
        QTest::newRow("with its line end") << "0,0,255\r\n" << "#0000ff";
        // Leading blanks and a plus sign are skipped and reading stops at the first non-digit: 12,
        // 34 and 56 are 0c, 22 and 38.
        QTest::newRow("blanks and signs as atoi reads them") << " 12, +34,\t56xyz" << "#0c2238";
        QTest::newRow("one comma") << "12,34" << "#ffffff";
        QTest::newRow("nothing before the first comma") << ",1,2" << "#ffffff";
        QTest::newRow("empty") << "" << "#ffffff";
        QTest::newRow("empty green") << "1,,2" << "#010002";
        // Values are not clamped; the low byte stays. 300 - 256 = 44 = 2c, 256 gives 00, -1 gives
        // ff, and 4294967297 = 2^32 + 1 gives 01.
        QTest::newRow("above 255") << "300,0,0" << "#2c0000";
        QTest::newRow("256") << "256,0,0" << "#000000";
        QTest::newRow("minus one") << "-1,0,0" << "#ff0000";
        QTest::newRow("very long number keeps its low byte") << "4294967297,0,0" << "#010000";
        QTest::newRow("a third comma") << "1,2,3,4" << "#010203";
    }
    void parseRgb()
    {
        QFETCH(QString, text);
        QFETCH(QString, colour);
        QCOMPARE(ParseRGB(text).name(), colour);
    }
};

YOMIRA_TEST(LauncherLanguageAndColourTest)
#include "tst_LauncherLanguageAndColour.moc"
