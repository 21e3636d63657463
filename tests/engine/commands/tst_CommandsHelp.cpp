/*
 * Follows links through a fixture and compares the main pane and the history position afterwards.
 * Each row of the link table gets a fresh fixture and opens the help index first, because a plain
 * file name counts as a help link only while a help page is shown. Text and position together tell
 * the outcomes apart: an opened page moves the history on, a refusal shows a message and leaves
 * the position alone, and a link outside the rule changes neither.
 */
#include "CommandsFixture.h"
#include "TestRegistry.h"

#include <QTest>

// The help pages: the index, and plain links on a help page that name the next page. Only
// files inside the help folder are read, whatever the link says.
class CommandsHelpTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void helpIndexIsAHistoryStepAtTheTop()
    {
        CommandsFixture f;
        f.frame->showPage("the page", PageFrame::PageKindList);
        f.follow("|HELP");
        QCOMPARE(f.panes.main, QString("LIST<a href=\"search.htm\">search</a>"));
        QCOMPARE(f.frame->pageKind(), int(PageFrame::PageKindHelp));
        // The list page holds position 1, so the index has to add a step of its own.
        QCOMPARE(f.frame->historyPos(), 2);
        QCOMPARE(f.panes.mainScrollTop, 0);
    }

    void linksOnAHelpPage_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("page");     // main pane afterwards
        QTest::addColumn<int>("historyPos");
        QTest::addColumn<QString>("argument"); // what the dispatcher leaves in the url
        const QString index = "LIST<a href=\"search.htm\">search</a>";
        const QString refused = "MSG注意：:帮助页面只能打开帮助文件夹中的文件。";
        QTest::newRow("plain file name") << "search.htm" << "LISThow to search" << 2 << "search.htm";
        QTest::newRow("through a sub-folder and back") << "sub/../search.htm" << "LISThow to search" << 2
                                                       << "sub/../search.htm";
        // A missing file inside the folder is not refused: the bare LIST frame is shown and still
        // takes a history step.
        QTest::newRow("missing page: empty frame") << "nope.htm" << "LIST" << 2 << "nope.htm";
        QTest::newRow("leaves the help folder") << "../sys/421.sys" << refused << 1 << "../sys/421.sys";
        QTest::newRow("absolute path outside") << "/etc/passwd" << refused << 1 << "/etc/passwd";
        QTest::newRow("file url outside") << "file:///etc/passwd" << refused << 1 << "file:///etc/passwd";
        QTest::newRow("file url inside") << "file://<app>help/search.htm" << "LISThow to search" << 2
                                         << "file://<app>help/search.htm";
        // Comparing path starts without the closing slash would let "help2" pass as "help".
        QTest::newRow("a folder of the same name's prefix") << "../help2/x.htm" << refused << 1 << "../help2/x.htm";
        // The name lies inside the help folder but is a symbolic link to a file outside, so the
        // link has to be resolved before the folders are compared.
        QTest::newRow("link out of the folder") << "outside.htm" << refused << 1 << "outside.htm";
        QTest::newRow("anchor: not a help page link") << "search.htm#a" << index << 1 << "search.htm#a";
        QTest::newRow("@: not a help page link") << "search@x.htm" << index << 1 << "search@x.htm";
        QTest::newRow("command on a help page") << "|FULU" << "LIST<a href=\"|JS-x\">x</a>" << 2 << "FULU";
    }
    void linksOnAHelpPage()
    {
        QFETCH(QString, link);
        QFETCH(QString, page);
        QFETCH(int, historyPos);
        QFETCH(QString, argument);
        CommandsFixture f;
        QDir(f.app).mkpath("help2");
        f.write("help2/x.htm", "secret");
        f.write("outside.txt", "secret");
        QVERIFY(QFile::link(f.app + "outside.txt", f.app + "help/outside.htm"));
        // The rows are built before the fixture's folder exists, hence the placeholder in both the
        // link and the expected argument.
        link.replace("<app>", f.app);
        argument.replace("<app>", f.app);

        f.follow("|HELP");
        QCOMPARE(f.follow(link), argument);
        QCOMPARE(f.panes.main, page);
        QCOMPARE(f.frame->historyPos(), historyPos);
    }

    void plainLinksOffHelpPagesAreNoHelpPages()
    {
        CommandsFixture f;
        f.frame->showPage("the page", PageFrame::PageKindList);
        f.follow("search.htm");
        QCOMPARE(f.panes.main, QString("the page"));
        QCOMPARE(f.frame->historyPos(), 1);
    }
};

YOMIRA_TEST(CommandsHelpTest)
#include "tst_CommandsHelp.moc"
