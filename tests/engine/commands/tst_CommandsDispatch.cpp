/*
 * Follows link texts through the dispatcher into the dictionary commands and checks what reaches
 * the fakes and the panes. Each test builds a fresh CommandsFixture, usually shows "the page"
 * first, follows a link and then compares the recorded calls or the main pane. Commands that reach
 * outside the panes work only from a link made by LinkSeal::sealed; those that only change panes,
 * speak or copy also work from plain text. The later tests make an outside effect fail and check
 * where the user is told: in a box for web pages, on a message page for the rest.
 */
#include "CommandsFixture.h"
#include "pages/LinkSeal.h"
#include "TestRegistry.h"

#include <QTest>

// Which outside call or pane change each link text makes.
class CommandsDispatchTest : public QObject
{
    Q_OBJECT

    // Everything the commands can do, one line per thing done.
    static QStringList callsMade(const CommandsFixture &f, const QString &mainBefore, const QString &indexBefore)
    {
        // Lines are grouped by kind in this fixed order, not by time, so an expected list with
        // several kinds has to follow it. Within a kind the recorded order is kept.
        QStringList calls;
        for (const QString &url : f.urls.opened)
            calls << "open " + url;
        // Being a count, this gives one line however often the box was shown; copies below work
        // the same way.
        if (f.about.shown)
            calls << "about";
        for (const FakeMessageBoxes::Box &box : f.boxes.shown)
            calls << "box " + box.title + ": " + box.text;
        if (!f.panes.typedIntoSearchBox.isEmpty())
            calls << "type " + f.panes.typedIntoSearchBox;
        // An empty text still gives a line, so the LANGDU row for a page without links expects
        // "speak " with nothing after the space.
        for (const QString &text : f.panes.spoken)
            calls << "speak " + text;
        if (f.panes.copies)
            calls << "copy";
        for (const QString &text : f.printer.printed)
            calls << "print " + text;
        for (const QString &asked : f.dialogs.asked)
            calls << "dialog " + asked;
        // The program folder is a temporary one, so its path is cut down to <app>. f.app ends in a
        // slash, which is why no slash follows <app> in the expected texts. The replacement works
        // on a copy because it changes the string in place.
        for (const QString &path : f.starter.started)
            calls << "start " + QString(path).replace(f.app, "<app>");
        // Found by comparison with the earlier text, so rewriting a pane with the same content
        // does not show.
        if (f.panes.index != indexBefore)
            calls << "index " + f.panes.index;
        if (f.panes.main != mainBefore)
            calls << "main " + f.panes.main;
        return calls;
    }

private Q_SLOTS:
    void linkTextToCall_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QStringList>("calls");
        // What the dispatcher leaves in the link text: the word without the bar and whatever stood
        // before it, so "about:blank|HELP" becomes "HELP".
        QTest::addColumn<QString>("command");

        // The fixture's message template is MSG[@T]:[@NR]. The title 注意： brings its own wide
        // colon, so two colons stand before the message.
        const QString saveFailed = "main MSG注意：:保存任务已经被您取消，或者遇到了错误。";
        QTest::newRow("WEB") << LinkSeal::sealed("WEB") << QStringList{"open https://example.test/support/"} << "WEB";
        QTest::newRow("WANGLUOZHICHI") << LinkSeal::sealed("WANGLUOZHICHI") << QStringList{"open https://example.test/support/"}
                                       << "WANGLUOZHICHI";
        QTest::newRow("UP") << LinkSeal::sealed("UP") << QStringList{"open https://example.test/update/"} << "UP";
        // The fixture's 419.sys holds the link, and the list template LIST[@L] wraps it. HELP and
        // FULU build their lists in the same way from their own files.
        QTest::newRow("LMENUA") << "|LMENUA" << QStringList{"index LIST<a href=\"|JM-a\">a</a>"} << "LMENUA";
        QTest::newRow("LMENUB while closed") << "|LMENUB" << QStringList{} << "LMENUB";
        QTest::newRow("JM-") << "|JM-が" << QStringList{"type が"} << "JM-が";
        QTest::newRow("ABOUT") << LinkSeal::sealed("ABOUT") << QStringList{"about"} << "ABOUT";
        QTest::newRow("LANGDU on a page without links") << "|LANGDU" << QStringList{"speak "} << "LANGDU";
        QTest::newRow("LANGDU- speaks as given") << "|LANGDU-あ/い～" << QStringList{"speak あ/い～"}
                                                 << "LANGDU-あ/い～";
        QTest::newRow("HELP") << "|HELP" << QStringList{"main LIST<a href=\"search.htm\">search</a>"} << "HELP";
        QTest::newRow("HELP after a resolved url") << "about:blank|HELP"
                                                   << QStringList{"main LIST<a href=\"search.htm\">search</a>"}
                                                   << "HELP";
        QTest::newRow("FULU") << "|FULU" << QStringList{"main LIST<a href=\"|JS-x\">x</a>"} << "FULU";
        QTest::newRow("FUZHI") << "|FUZHI" << QStringList{"copy"} << "FUZHI";
        QTest::newRow("DAYIN") << LinkSeal::sealed("DAYIN") << QStringList{"print Lexora 2004\nthe page"} << "DAYIN";
        // No answer is set in the fake dialogs, so the question is recorded and nothing more
        // happens: a cancelled dialog brings no failure message.
        QTest::newRow("BAOCUN, dialog cancelled") << LinkSeal::sealed("BAOCUN") << QStringList{"dialog save *.TXT"}
                                                  << "BAOCUN";
        // The seal alone is not enough here. A path in the place of a token ends on the failure
        // page, and no dialog is asked.
        QTest::newRow("BAOCUN- with a path is no token") << LinkSeal::sealed("BAOCUN-/tmp/victim.txt")
                                                         << QStringList{saveFailed} << "BAOCUN-/tmp/victim.txt";
        // Saving writes a file: a link that came with an entry saves nothing, asks nothing (the
        // other words that reach outside: below).
        QTest::newRow("BAOCUN- from a page's content") << "|BAOCUN-/tmp/victim.txt" << QStringList{}
                                                       << "BAOCUN-/tmp/victim.txt";
        QTest::newRow("CIKUBIANJIQI") << LinkSeal::sealed("CIKUBIANJIQI") << QStringList{"start <app>yomiraedit/yomiraedit"}
                                      << "CIKUBIANJIQI";
        QTest::newRow("CIKUGUANLIQI") << LinkSeal::sealed("CIKUGUANLIQI") << QStringList{"start <app>Shelvar/Manager"}
                                      << "CIKUGUANLIQI";
        QTest::newRow("REKALLO") << LinkSeal::sealed("REKALLO") << QStringList{"start <app>REKALLO/REKALLO"} << "REKALLO";
        QTest::newRow("no bar: the whole text") << "FUZHI" << QStringList{"copy"} << "FUZHI";
        // For these last three rows no command runs, yet the text still comes back without its
        // bar.
        QTest::newRow("words are case-sensitive") << "|help" << QStringList{} << "help";
        QTest::newRow("a word with a tail") << "|WEBX" << QStringList{} << "WEBX";
        QTest::newRow("plain name off a help page") << "search.htm" << QStringList{} << "search.htm";
    }
    void linkTextToCall()
    {
        QFETCH(QString, url);
        QFETCH(QStringList, calls);
        QFETCH(QString, command);
        CommandsFixture f;
        f.frame->showPage("the page", PageFrame::PageKindList);
        // Both snapshots are taken after showPage, so that the page put up as a starting point is
        // not reported as a change.
        const QString mainBefore = f.panes.main;
        const QString indexBefore = f.panes.index;
        QCOMPARE(f.follow(url), command);
        QCOMPARE(callsMade(f, mainBefore, indexBefore), calls);
    }

    // A link that came with an entry (no seal, or another run's) opens no web page, window or
    // dialog, prints nothing and starts no program.
    void outsideCommandsFromContentDoNothing_data()
    {
        // Nine words in four forms give 36 rows. The words are those that linkTextToCall runs
        // under a seal; a new command that reaches outside belongs in this list as well.
        QTest::addColumn<QString>("url");
        const char *const words[] = {"WEB", "WANGLUOZHICHI", "UP", "ABOUT", "DAYIN", "BAOCUN",
                                     "CIKUBIANJIQI", "CIKUGUANLIQI", "REKALLO"};
        for (const char *word : words) {
            const QString command = QLatin1String(word);
            QTest::addRow("|%s", word) << "|" + command;
            QTest::addRow("%s, no bar", word) << command;
            // The same prefix lets HELP through in linkTextToCall; here it must not pass for a
            // seal.
            QTest::addRow("about:blank|%s", word) << "about:blank|" + command;
            QTest::addRow("%s under another seal", word) << "0123456789abcdef0123456789abcdef|" + command;
        }
    }
    void outsideCommandsFromContentDoNothing()
    {
        QFETCH(QString, url);
        CommandsFixture f;
        f.frame->showPage("the page", PageFrame::PageKindList);
        f.follow(url);
        QCOMPARE(callsMade(f, "the page", f.panes.index), QStringList());
    }

    // The ini file is replaced after the fixture has built the commands, so the addresses have to
    // be read when a link is followed. With neither Support nor Update in it, both links do
    // nothing.
    void unsetWebAddressOpensNothing()
    {
        CommandsFixture f;
        f.write("yomira.ini", "[Web]\nHome=https://example.test/\n");
        f.follow(LinkSeal::sealed("UP"));
        f.follow(LinkSeal::sealed("WEB"));
        QCOMPARE(f.urls.opened, QStringList());
    }

    // Without a browser the desktop takes no web page, or takes it and gives up on it a
    // moment later: either way a box says so, over whatever page is shown.
    void webPageThatDoesNotOpenIsSaidInABox_data()
    {
        QTest::addColumn<QString>("word");
        // False when the opener refuses during the call, true when it first accepts and gives up
        // afterwards.
        QTest::addColumn<bool>("later");
        QTest::addColumn<QString>("address");
        QTest::newRow("WEB, at once") << "WEB" << false << "https://example.test/support/";
        QTest::newRow("WANGLUOZHICHI, later") << "WANGLUOZHICHI" << true << "https://example.test/support/";
        QTest::newRow("UP, at once") << "UP" << false << "https://example.test/update/";
        QTest::newRow("UP, later") << "UP" << true << "https://example.test/update/";
    }
    void webPageThatDoesNotOpenIsSaidInABox()
    {
        QFETCH(QString, word);
        QFETCH(bool, later);
        QFETCH(QString, address);
        CommandsFixture f;
        f.frame->showPage("the page", PageFrame::PageKindList);
        (later ? f.urls.givesUpLater : f.urls.refusesAtOnce) = true;
        f.follow(LinkSeal::sealed(word));
        // A refusal at once has its box by the time follow() returns. A late one arrives through
        // the event loop, so there is no box yet, and the next line runs the loop until it appears
        // or the wait ends.
        QCOMPARE(f.boxes.shown.size(), later ? 0 : 1);
        QTRY_COMPARE(f.boxes.shown.size(), 1);
        const FakeMessageBoxes::Box &box = f.boxes.shown.first();
        QCOMPARE(box.title, QString("Yomira"));
        QCOMPARE(box.text, "无法打开“" + address + "”：没有可以打开它的程序。");
        QCOMPARE(box.icon, MessageBoxes::Icon::Warning);
        QCOMPARE(box.buttons, MessageBoxes::Buttons::Ok);
        QCOMPARE(f.panes.main, QString("the page"));
        // One entry means the address was handed over once and not tried again after the refusal.
        QCOMPARE(f.urls.opened, QStringList{address});
    }

    // The desktop gives up on the page after the commands are gone: nothing is said (and
    // nothing of theirs is touched).
    void lateRefusalAfterTheCommandsAreGoneSaysNothing()
    {
        CommandsFixture f;
        f.urls.givesUpLater = true;
        f.follow(LinkSeal::sealed("UP"));
        // The dispatcher goes first because the commands were registered with it.
        f.dispatcher.reset();
        f.commands.reset();
        // No box is expected, so there is nothing to wait for. Two passes let a queued refusal
        // arrive, along with an event it may post in turn.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(f.urls.opened.size(), 1);
        QCOMPARE(f.boxes.shown.size(), 0);
    }

    // Unlike a web page that fails to open, this failure replaces the main pane with a message
    // page, so there has to be a way back to what was shown.
    void programThatCannotStartIsNamedOnAMessagePage()
    {
        CommandsFixture f;
        f.frame->showPage("the page", PageFrame::PageKindList);
        f.starter.succeeds = false;
        f.follow(LinkSeal::sealed("CIKUGUANLIQI"));
        QCOMPARE(f.panes.main, "MSG注意：:" + SuitePrograms::failureText(SuitePrograms::Manager));
        f.follow("|FANHUI"); // the message page's own link brings the page back
        QCOMPARE(f.panes.main, QString("the page"));
    }

    void failingCommandShowsMessageAndHidesProgress()
    {
        CommandsFixture f;
        f.frame->showPage("the page", PageFrame::PageKindList);
        // Set by hand, as if the command had failed halfway through its work; the fake about box
        // only throws.
        f.panes.progressVisible = true;
        f.about.throws = true;
        f.follow(LinkSeal::sealed("ABOUT"));
        QVERIFY(!f.panes.progressVisible);
        QCOMPARE(f.panes.main, "MSG注意：:" + CommandFailureGuard::genericFailureText());
        QCOMPARE(f.frame->historyPos(), 1);
        f.about.throws = false;
        f.follow(LinkSeal::sealed("ABOUT")); // the program goes on
        QCOMPARE(f.about.shown, 1);
        // ABOUT itself writes to no pane, yet the page is back: the message page does not outlast
        // the next link that is followed.
        QCOMPARE(f.panes.main, QString("the page"));
    }

    void printing_data()
    {
        QTest::addColumn<TextPrinter::Outcome>("outcome");
        QTest::addColumn<QString>("page");
        QTest::newRow("printed") << TextPrinter::Outcome::Printed << "the page";
        QTest::newRow("cancelled: nothing to say") << TextPrinter::Outcome::Cancelled << "the page";
        QTest::newRow("failed") << TextPrinter::Outcome::Failed << "MSG注意：:" + PagePrinter::failureText();
    }
    // The text reaches the printer and the header returns to 就绪 whatever the outcome. Only a
    // failure replaces the page; cancelling was the user's own choice and is passed over.
    void printing()
    {
        QFETCH(TextPrinter::Outcome, outcome);
        QFETCH(QString, page);
        CommandsFixture f;
        f.frame->showPage("the page", PageFrame::PageKindList);
        // Differs from the page's body, so the comparison shows that this text is what gets
        // printed, after the heading line.
        f.panes.mainText = "line 1\nline 2";
        f.printer.outcome = outcome;
        f.follow(LinkSeal::sealed("DAYIN"));
        QCOMPARE(f.printer.printed, QStringList{"Lexora 2004\nline 1\nline 2"});
        QCOMPARE(f.frame->headerStatus(), QString("就绪"));
        QCOMPARE(f.panes.main, page);
    }

    // The status stands in the header only while printing runs, so it has to be read from inside
    // printText; once print() returns it is 就绪 again.
    void printingSaysSoInTheHeaderMeanwhile()
    {
        CommandsFixture f;
        struct StatusPrinter : TextPrinter {
            PageFrame *frame = nullptr;
            QString seen;
            Outcome printText(const QString &) override
            {
                seen = frame->headerStatus();
                return Outcome::Printed;
            }
        } printer;
        // Must be set before print(), because printText reads the header through this pointer.
        printer.frame = f.frame.get();
        // Built directly because the fixture's commands already hold the fixture's own fake
        // printer.
        PagePrinter pagePrinter(f.panes, *f.frame, printer);
        pagePrinter.print();
        QCOMPARE(printer.seen, QString("准备打印..."));
        QCOMPARE(f.frame->headerStatus(), QString("就绪"));
    }
};

YOMIRA_TEST(CommandsDispatchTest)
#include "tst_CommandsDispatch.moc"
