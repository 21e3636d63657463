/*
 * Reads the installed help pages and kana pad from disk and checks their links against the same
 * helpers the program uses. For the help pages, link targets are collected while each is resolved,
 * then compared with the files in the folder, so both dead links and unlinked pages fail. For the
 * pad, the keys are first checked one by one and then as a set.
 */
#include "commands/HelpPages.h"
#include "commands/KanaPad.h"
#include "TestRegistry.h"
#include "text/TextFiles.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

// The help pages and the kana input pad as the installation ships them (converted to GBK by
// the build): help links must open through the help-page rule, pad keys must type kana.
class CommandsShippedPagesTest : public QObject
{
    Q_OBJECT

    static QString installed(const QString &relative) { return QStringLiteral(YOMIRA_INSTALL_DIR "/") + relative; }

    static QStringList hrefs(const QString &page)
    {
        QStringList targets;
        auto matches = QRegularExpression("href=\"([^\"]*)\"").globalMatch(page);
        while (matches.hasNext())
            targets << matches.next().captured(1);
        return targets;
    }

private Q_SLOTS:
    void helpLinksOpenThroughTheHelpRule()
    {
        const QString helpFolder = installed("help/");
        const QStringList pages = QDir(helpFolder).entryList({"*.htm"}, QDir::Files);
        QVERIFY(pages.contains(HelpPages::indexFileName()));
        // The index is opened by command, so it counts as reached without a link naming it.
        QSet<QString> reached{HelpPages::indexFileName()};
        for (const QString &name : pages) {
            const QString page = ReadTemplateFile(helpFolder + name);
            QVERIFY2(!page.isEmpty(), qPrintable(name));
            // A replacement character means that some bytes did not decode.
            QVERIFY2(!page.contains(QChar::ReplacementCharacter), qPrintable(name));
            QVERIFY2(page.contains("charset=gbk"), qPrintable(name));
            for (const QString &href : hrefs(page)) {
                if (href.startsWith('|'))
                    continue; // a command word
                // A target with either character is not taken as a help page link, so clicking it
                // would do nothing.
                QVERIFY2(!href.contains('#') && !href.contains('@'), qPrintable(name + ": " + href));
                const auto path = HelpPages::helpFilePath(helpFolder, href);
                QVERIFY2(path && QFile::exists(*path), qPrintable(name + ": " + href));
                // The target is stored as written, so a link has to use the bare file name to
                // match the folder listing below.
                reached << href;
            }
        }
        QCOMPARE(reached, QSet<QString>(pages.begin(), pages.end()));
    }

    void kanaPadKeysTypeKana()
    {
        const QString pad = ReadTemplateFile(installed("sys/") + KanaPad::padFileName());
        QVERIFY(!pad.contains(QChar::ReplacementCharacter));
        // A pad without links would pass both loops; the list of kana at the end catches that.
        QStringList keys;
        for (const QString &href : hrefs(pad)) {
            QVERIFY2(href.startsWith("|JM-"), qPrintable(href));
            // Drops the four characters of "|JM-", so "|JM-ア" leaves "ア".
            keys << href.mid(4);
        }
        QSet<QString> seen;
        for (const QString &key : keys) {
            // A voiced kana written as a base letter plus a combining mark has size 2 and fails
            // here.
            QCOMPARE(key.size(), 1);
            const char16_t c = key.at(0).unicode();
            const bool hiragana = c >= 0x3041 && c <= 0x3096;
            const bool katakana = c >= 0x30A1 && c <= 0x30FA;
            QVERIFY2(hiragana || katakana || c == 0x30FC, qPrintable(key));
            // The long vowel mark, 0x30FC, lies outside both ranges and is the one key that may
            // appear more than once.
            QVERIFY2(!seen.contains(key) || key == "ー", qPrintable(key));
            seen << key;
        }
        // The whole syllabaries, voiced katakana as themselves (never the dictionary's store form).
        for (const char *key : {"あ", "ん", "が", "ぱ", "っ", "ア", "ン", "ガ", "ボ", "ヴ", "ッ"})
            QVERIFY2(seen.contains(QString::fromUtf8(key)), key);
    }
};

YOMIRA_TEST(CommandsShippedPagesTest)
#include "tst_CommandsShippedPages.moc"
