/*
 * Checks how LinkDispatcher turns a link's address into a call. The address is cut down to the
 * command after its first bar, or kept whole if it has none; a registered word must match exactly,
 * while a prefix hands the rest of the text to its handler. RunLinkCommand writes the command back
 * into its argument, so the tests look at the url after the call as well as at the handler that
 * ran. A page covered by a message is restored before the handler runs.
 */
#include "FakePanes.h"
#include "pages/LinkDispatcher.h"
#include "pages/PageFrame.h"
#include "TestRegistry.h"

#include <QTemporaryDir>
#include <QTest>

class LinkDispatcherTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // An empty call means that no handler ran; the url is cut down to its command even then.
    void routing_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("command");
        QTest::newRow("exact word") << "|JSA" << "search()" << "JSA";
        QTest::newRow("word after a resolved url") << "about:blank|JSA" << "search()" << "JSA";
        QTest::newRow("word is case-sensitive") << "|jsa" << "" << "jsa";
        QTest::newRow("word with a tail is not the word") << "|JSAX" << "" << "JSAX";
        // Only the first bar separates. The one before KEY- belongs to the argument and must reach
        // the handler.
        QTest::newRow("prefix keeps every later bar")
            << "|RIHAN-かな%仮名|KEY-かな" << "entry(かな%仮名|KEY-かな)" << "RIHAN-かな%仮名|KEY-かな";
        QTest::newRow("prefix with empty argument") << "|RIHAN-" << "entry()" << "RIHAN-";
        QTest::newRow("no bar: the whole text") << "CANCEL" << "cancel()" << "CANCEL";
        QTest::newRow("unknown word") << "|NOSUCH" << "" << "NOSUCH";
    }
    void routing()
    {
        QFETCH(QString, url);
        QFETCH(QString, call);
        QFETCH(QString, command);
        FakePanes panes;
        QTemporaryDir sys;
        PageFrame frame(panes, sys.path());
        LinkDispatcher dispatcher(frame);
        QString made;
        dispatcher.addWord("JSA", [&] { made = "search()"; });
        dispatcher.addWord("CANCEL", [&] { made = "cancel()"; });
        dispatcher.addPrefix("RIHAN-", [&](const QString &a) { made = "entry(" + a + ")"; });
        dispatcher.RunLinkCommand(url);
        QCOMPARE(made, call);
        QCOMPARE(url, command);
    }

    void coveredPageComesBackBeforeTheCommand()
    {
        FakePanes panes;
        QTemporaryDir sys;
        PageFrame frame(panes, sys.path());
        frame.showPage("the page", PageFrame::PageKindList);
        frame.ShowMessagePage("t", "m");
        LinkDispatcher dispatcher(frame);
        QString seen;
        // The handler records the pane at the moment it runs, which shows that the page came back
        // before the command and not after it.
        dispatcher.addWord("LOOK", [&] { seen = panes.main; });
        QString url = "|LOOK";
        dispatcher.RunLinkCommand(url);
        QCOMPARE(seen, QString("the page"));
        QCOMPARE(frame.coveredPage(), QString());
    }

    // The help rule is offered only addresses without a bar, an anchor or an at sign.
    void helpPageRuleTakesPlainNamesOnly_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("taken");
        QTest::newRow("file name") << "guide.htm" << true;
        QTest::newRow("anchor") << "guide.htm#a" << false;
        QTest::newRow("at sign") << "mail@x" << false;
        QTest::newRow("command") << "|HELP" << false;
    }
    void helpPageRuleTakesPlainNamesOnly()
    {
        QFETCH(QString, url);
        QFETCH(bool, taken);
        FakePanes panes;
        QTemporaryDir sys;
        PageFrame frame(panes, sys.path());
        LinkDispatcher dispatcher(frame);
        QString help;
        dispatcher.setHelpPageRule([&](const QString &u) { help = u; return true; });
        // RunLinkCommand may change url, so the address is saved for the comparisons.
        const QString original = url;
        dispatcher.RunLinkCommand(url);
        QCOMPARE(help, taken ? original : QString());
        // An address taken by the help rule stays as it was; any other is cut down to its command.
        QCOMPARE(url, taken ? original : LinkDispatcher::LinkCommand(original));
    }
};

YOMIRA_TEST(LinkDispatcherTest)
#include "tst_LinkDispatcher.moc"
