/*
 * Feeds setup files to LoadSetupInfo and compares both the result and the message boxes. Small
 * builders put a file together from a header and entries, and the result is flattened to short
 * strings, so that a case is one row of a table. A good file yields a SetupInfo and no box; a
 * faulty one yields nothing and at least one box. The last test reads the files shipped in the
 * source tree.
 */
#include "LoadSetupInfo.h"
#include "ParseRGB.h"
#include "FakeMessageBoxes.h"
#include "TestRegistry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The three values make up the 声明 box that a wrong COMPANY line brings up, one on each line.
const MakerStatement Maker{QStringLiteral("Orvane Software"), QStringLiteral("https://maker.example/"),
                           QStringLiteral("info@maker.example")};

// A complete, valid header. The last eol is the empty line that ends the notice; rows that need a
// broken header replace or cut a piece of this one, so a change to its wording must be carried
// over to their replace() calls.
QByteArray header(const QByteArray &eol = "\r\n")
{
    return "[CAPTION]" + eol + "AUTODEMO=demo" + eol + "BKPICTURE=Setup\\menu.bmp" + eol + "COMPANY=Orvane" + eol
        + "SYSTEM=QA" + eol + "BTNCOLOR=0,0,255" + eol + "COPYRIGHT=(c)" + eol + eol;
}

// The tips bring their own line ends, and the empty line that closes a tip is left to the caller.
// So tips of just "\r\n" make an entry with an empty tip.
QByteArray entry(const QByteArray &name, const QByteArray &file, const QByteArray &tips,
                 const QByteArray &eol = "\r\n")
{
    return "[SETUPINF]" + eol + "SOFTNAME=" + name + eol + "FILENAME=" + file + eol + "TIPINF=" + eol + tips;
}

// Gives name|file|tip for each entry, joined by "; ", with the tip's line feeds kept: "A|Reg|;
// B|UnReg|u\n". Without entries the text is empty.
QString entriesText(const SetupInfo &info)
{
    QStringList all;
    for (const SetupItem &item : info.entries)
        all << item.name + QLatin1Char('|') + item.file + QLatin1Char('|') + item.tip;
    return all.join(QStringLiteral("; "));
}

// Title and text of each box with a blank between, and " // " between boxes, so their number and
// order are compared as well. An empty string means that no box was shown.
QString boxesText(const FakeMessageBoxes &boxes)
{
    QStringList all;
    for (const FakeMessageBoxes::Box &box : boxes.shown)
        all << box.title + QLatin1Char(' ') + box.text;
    return all.join(QStringLiteral(" // "));
}

} // namespace

// The setup information file: what the menu gets from it, and every fault's box.
class SetupInfoFileTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // For a "FAIL" row the header column is left empty and never compared, since there is no
    // result to take it from.
    void reading_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("entries"); // "FAIL" when the reading fails
        QTest::addColumn<QString>("header");  // picture|edition code|button colour
        QTest::addColumn<QString>("boxes");

        // The "\r\n" between the two closes the first tip. The second tip is closed by the end of
        // the file, which is no fault.
        const QByteArray two = entry("Run A", "Setup\\a.exe", "tip 1\r\ntip 2\r\n") + "\r\n"
            + entry("Again", "Reg", "x\r\n");
        QTest::newRow("two entries, CR LF")
            << header() + two << "Run A|Setup\\a.exe|tip 1\ntip 2\n; Again|Reg|x\n"
            << "Setup\\menu.bmp|QA|#0000ff" << "";
        QTest::newRow("LF line ends")
            << header("\n") + entry("A", "./a", "t\n", "\n") << "A|./a|t\n" << "Setup\\menu.bmp|QA|#0000ff" << "";
        QTest::newRow("edition after the last =")
            << QByteArray(header()).replace("SYSTEM=QA", "SYSTEM=X=QB") << "" << "Setup\\menu.bmp|QB|#0000ff" << "";
        // Only the beginning of the line has to match the key; what follows it is accepted.
        QTest::newRow("key followed by more text")
            << QByteArray(header()).replace("[CAPTION]", "[CAPTION] menu") << "" << "Setup\\menu.bmp|QA|#0000ff" << "";
        QTest::newRow("no entries after the notice") << header() << "" << "Setup\\menu.bmp|QA|#0000ff" << "";
        QTest::newRow("empty notice block")
            << QByteArray(header()).replace("COPYRIGHT=(c)\r\n", "") + entry("A", "Restart", "t\r\n") << "A|Restart|t\n"
            << "Setup\\menu.bmp|QA|#0000ff" << "";
        // chopped(2) takes off the CR LF that ends the notice. The reading then runs to the end of
        // the file inside the notice: no entries, yet no fault either.
        QTest::newRow("notice never ends: it swallows the entries")
            << QByteArray(header()).chopped(2) + entry("A", "Restart", "t\r\n") << "" << "Setup\\menu.bmp|QA|#0000ff"
            << "";
        // The empty line right after TIPINF= already ends A's tip, so B can follow without another
        // one.
        QTest::newRow("entry without a tip")
            << header() + entry("A", "Reg", "\r\n") + entry("B", "UnReg", "u\r\n") << "A|Reg|; B|UnReg|u\n"
            << "Setup\\menu.bmp|QA|#0000ff" << "";
        QTest::newRow("text after TIPINF= is no tip")
            << header() + QByteArray("[SETUPINF]\r\nSOFTNAME=A\r\nFILENAME=Reg\r\nTIPINF=not this\r\nthis\r\n")
            << "A|Reg|this\n" << "Setup\\menu.bmp|QA|#0000ff" << "";
        // After SOFTNAME the end of the file is accepted and the fields not reached stay empty,
        // whereas an end inside the header is a fault.
        QTest::newRow("file ends after SOFTNAME")
            << header() + QByteArray("[SETUPINF]\r\nSOFTNAME=Half\r\n") << "Half||" << "Setup\\menu.bmp|QA|#0000ff" << "";

        QByteArray nine = header();
        QStringList eight;
        for (int i = 1; i <= 9; ++i) {
            nine += entry("E" + QByteArray::number(i), "Reg", "t\r\n") + "\r\n";
            if (i <= 8)
                eight << QStringLiteral("E%1|Reg|t\n").arg(i);
        }
        // As a key line this would be a fault, so a reading without boxes shows that nothing is
        // looked at after the eighth entry.
        nine += "not read at all\r\n";
        QTest::newRow("a ninth entry is not read") << nine << eight.join(QStringLiteral("; "))
                                                   << "Setup\\menu.bmp|QA|#0000ff" << "";

        // A line longer than the reader's room arrives in pieces, never within a character.
        const QByteArray longLine = QByteArray("汉").repeated(400);
        // 400 characters of 3 bytes each are 1200 bytes. The first piece holds 340 of them, 1020
        // bytes, and the second the other 60; each piece becomes a tip line with its own line
        // feed.
        QTest::newRow("long tip line in pieces")
            << header() + entry("A", "Reg", longLine + "\r\n")
            << QStringLiteral("A|Reg|%1\n%2\n").arg(QString::fromUtf8("汉").repeated(340), QString::fromUtf8("汉").repeated(60))
            << "Setup\\menu.bmp|QA|#0000ff" << "";

        // Faults.
        QTest::newRow("empty file") << QByteArray() << "FAIL" << "" << "警告: 文件格式有误!\n[CAPTION]";
        QTest::newRow("file ends inside the header")
            << QByteArray("[CAPTION]\r\nAUTODEMO=\r\nBKPICTURE=a.bmp\r\nCOMPANY=x\r\n") << "FAIL" << ""
            << "警告: 文件格式有误!\nSYSTEM=";
        QTest::newRow("key in other letter case")
            << QByteArray(header()).replace("[CAPTION]", "[caption]") << "FAIL" << "" << "警告: 文件格式有误!\n[CAPTION]";
        // A line too short to hold the key gives two boxes, a bare warning and then the one naming
        // the key; a long enough line with the wrong text gives only the second.
        QTest::newRow("line shorter than its key")
            << QByteArray(header()).replace("BKPICTURE=Setup\\menu.bmp", "BK") << "FAIL" << ""
            << "警告: 文件格式有误! // 警告: 文件格式有误!\nBKPICTURE=";
        // MAKER=== is as long as COMPANY=, so it is the text and not the length that differs. This
        // key has the maker's statement as its box instead of the format warning.
        QTest::newRow("wrong COMPANY line")
            << QByteArray(header()).replace("COMPANY=", "MAKER===") << "FAIL" << ""
            << "声明: Orvane Software\nhttps://maker.example/\ninfo@maker.example";
        QTest::newRow("wrong BTNCOLOR line")
            << QByteArray(header()).replace("BTNCOLOR", "BTNCOLOUR") << "FAIL" << "" << "警告: 文件格式有误!\nBTNCOLOR=";
        // The first empty line ends A's tip; the second is then read where [SETUPINF] is due and
        // is too short for it, hence two boxes.
        QTest::newRow("two empty lines between entries")
            << header() + entry("A", "Reg", "t\r\n") + "\r\n\r\n" + entry("B", "Reg", "t\r\n") << "FAIL" << ""
            << "警告: 文件格式有误! // 警告: 文件格式有误!\n[SETUPINF]";
        QTest::newRow("entry without FILENAME")
            << header() + QByteArray("[SETUPINF]\r\nSOFTNAME=A\r\nTIPINF=\r\n") << "FAIL" << ""
            << "警告: 文件格式有误!\nFILENAME=";
    }

    void reading()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, entries);
        QFETCH(QString, header);
        QFETCH(QString, boxes);

        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("setupNT.ini"));
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(file);
        // Closing writes out what is still buffered, so LoadSetupInfo sees the whole file. It was
        // opened without QIODevice::Text, which leaves the line ends as the row gives them.
        out.close();

        FakeMessageBoxes shown;
        const std::optional<SetupInfo> info = LoadSetupInfo(path, Maker, shown);
        // Compared before the FAIL branch returns, so the boxes are checked for failed readings
        // too.
        QCOMPARE(boxesText(shown), boxes);
        if (entries == QLatin1String("FAIL")) {
            QVERIFY(!info);
            return;
        }
        QVERIFY(info);
        QCOMPARE(entriesText(*info), entries);
        QCOMPARE(info->backgroundPicture + QLatin1Char('|') + info->editionCode() + QLatin1Char('|')
                     + ParseRGB(info->buttonColourText).name(),
                 header);
    }

    void missingFile()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("setupGBNT.ini"));
        FakeMessageBoxes shown;
        QVERIFY(!LoadSetupInfo(path, Maker, shown));
        QCOMPARE(shown.shown.size(), 1);
        QCOMPARE(shown.shown.at(0).title, QStringLiteral("读取文件出错:"));
        QCOMPARE(shown.shown.at(0).text, QStringLiteral("在当前目录下找不到 %1 文件!").arg(path));
        QCOMPARE(shown.shown.at(0).icon, MessageBoxes::Icon::Warning);
    }

    // The code is asked for without its line end, whether CR LF, LF or none; an empty text gives
    // an empty code.
    void editionCode_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("code");
        QTest::newRow("CR LF") << "QA\r\n" << "QA";
        QTest::newRow("LF") << "QA\n" << "QA";
        QTest::newRow("no line end") << "QB" << "QB";
        QTest::newRow("empty") << "" << "";
    }
    void editionCode()
    {
        QFETCH(QString, text);
        QFETCH(QString, code);
        SetupInfo info;
        info.editionText = text;
        QCOMPARE(info.editionCode(), code);
    }

    // The shipped files read whole, with the six programs of the suite.
    void shippedFiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("Chinese desktop") << "setupGBNT.ini";
        QTest::newRow("other desktops") << "setupNT.ini";
    }
    void shippedFiles()
    {
        QFETCH(QString, name);
        FakeMessageBoxes shown;
        const std::optional<SetupInfo> info =
            LoadSetupInfo(QStringLiteral(YOMIRA_SOURCE_DIR "/installation/") + name, Maker, shown);
        QVERIFY(info);
        QVERIFY(shown.shown.isEmpty());
        QCOMPARE(info->editionCode(), QStringLiteral("QA"));
        QCOMPARE(info->entries.size(), 6);
        QStringList files;
        for (const SetupItem &item : info->entries) {
            // Two line feeds are two tip lines, as many as the status line has room for.
            QCOMPARE(item.tip.count(QLatin1Char('\n')), 2);
            files << item.file;
        }
        // The order counts, not just the set: entries become buttons in file order, and the dialog
        // treats the first one specially.
        QCOMPARE(files, QStringList({"./Tonalis", "./Yomira", "./yomiraedit/yomiraedit", "./Shelvar/Manager",
                                     "./REKALLO/REKALLO", "./help/index.htm"}));
        // The name is used exactly as the file spells it, so a shipped file needs forward slashes
        // and the right letter case on a Linux file system.
        QVERIFY(QFile::exists(QStringLiteral(YOMIRA_SOURCE_DIR "/installation/") + info->backgroundPicture));
    }
};

YOMIRA_TEST(SetupInfoFileTest)
#include "tst_SetupInfoFile.moc"
