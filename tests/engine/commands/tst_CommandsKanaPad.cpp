#include "CommandsFixture.h"
#include "TestRegistry.h"

#include <QTest>

// The kana input pad in the index pane: what it keeps when it opens and gives back when
// it closes, and its keys typing into the search box.
class CommandsKanaPadTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void openTwiceCloseOnceRestoresTheFirstState()
    {
        CommandsFixture f;
        f.frame->SetHeaderBar("假名索引", "", "", "FH-ZSY", "", 1);
        f.panes.index = "kana index";
        f.panes.indexScroll = 120;

        f.follow("|LMENUA");
        QCOMPARE(f.frame->leftPaneMode(), 2);
        QCOMPARE(f.frame->headerTitle(), QString("假名输入板"));
        QCOMPARE(f.frame->headerBackCommand(), QString());
        QVERIFY(f.panes.frame.contains("LMENU1.GIF LMENU2.BMP"));
        QCOMPARE(f.panes.index, QString("LIST<a href=\"|JM-a\">a</a>"));

        f.panes.indexScroll = 0;
        f.follow("|LMENUA"); // open already: keeps what the first one saved
        f.follow("|LMENUB");
        QCOMPARE(f.frame->leftPaneMode(), 1);
        QCOMPARE(f.panes.index, QString("kana index"));
        QCOMPARE(f.panes.indexScroll, 120);
        QCOMPARE(f.frame->headerTitle(), QString("假名索引"));
        QCOMPARE(f.frame->headerBackCommand(), QString("FH-ZSY"));
        QVERIFY(f.panes.frame.startsWith("假名索引|<a href=\"|FH-ZSY\">"));
        QVERIFY(f.panes.frame.contains("LMENU1.BMP LMENU2.GIF"));

        f.panes.index = "another index page";
        f.follow("|LMENUB"); // closed already: nothing
        QCOMPARE(f.panes.index, QString("another index page"));
    }

    void keysTypeIntoTheSearchBox()
    {
        CommandsFixture f;
        f.follow("|LMENUA");
        f.follow("|JM-ア");
        f.follow("|JM-ガ");
        QCOMPARE(f.panes.typedIntoSearchBox, QString("アガ"));
    }
};

YOMIRA_TEST(CommandsKanaPadTest)
#include "tst_CommandsKanaPad.moc"
