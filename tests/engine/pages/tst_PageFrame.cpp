/*
 * Checks PageFrame: the header bar built from a template and fragment files, the page history with
 * its steps back and forward, and the messages and questions that cover a page without becoming
 * steps of their own. The fragment files are written once for all tests, while init gives each
 * test fresh panes and a new frame, so header fields and history start empty. The tests read the
 * results from FakePanes, where main holds the page and frame the header.
 */
#include "FakePanes.h"
#include "pages/LinkSeal.h"
#include "pages/PageFrame.h"
#include "TestRegistry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Bars keep the fields apart, so a value that lands in the wrong place shows up in the comparison.
// The two picture names differ in their extensions, which is what the left pane mode swaps.
const QString Template = QStringLiteral(
    "<img src=\"LMENU1.BMP\"><img src=\"LMENU2.GIF\">|[@T]|[@ZT]|[@JSMS]|[@FHURL]|[@RWINT]");

// QVERIFY returns only from this helper, so a failure here does not stop the caller at that point.
void writeGbk(const QString &path, const QString &text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8()); // ASCII only here: the same bytes in GBK
}

} // namespace

class PageFrameTest : public QObject
{
    Q_OBJECT
    QTemporaryDir sys;
    FakePanes panes;
    // Declared after panes, and therefore destroyed before the panes it draws on.
    std::unique_ptr<PageFrame> frame;

private Q_SLOTS:
    void initTestCase()
    {
        writeGbk(sys.filePath(QStringLiteral("415.sys")), QStringLiteral("LIST"));
        writeGbk(sys.filePath(QStringLiteral("416.sys")), QStringLiteral("ENTRY"));
        writeGbk(sys.filePath(QStringLiteral("417.sys")), QStringLiteral("NOTEBOOK"));
        // 420.sys is missing on purpose: the help kind keeps the previous fragment.
        writeGbk(sys.filePath(QStringLiteral("421.sys")), QStringLiteral("MSG [@T]: [@NR]"));
        // The confirmation has a marker inside its link; the command put there is sealed together
        // with the fragment's own bar.
        writeGbk(sys.filePath(QStringLiteral("422.sys")),
                 QStringLiteral("ASK [@T]: [@NR] <a href=\"|[@MSGOK]\">OK</a>"));
    }

    void init()
    {
        // Assigned in place: the panes object keeps its address while its recorded texts are
        // reset.
        panes = FakePanes();
        frame = std::make_unique<PageFrame>(panes, sys.path());
        frame->setHeaderTemplate(Template);
    }

    // Each row makes two calls, and the header is compared after the second. An empty title,
    // status, mode or fragment keeps the earlier value, but an empty back command removes the
    // link; a dash keeps it. Mode 0 leaves the menu pictures alone.
    void headerBar_data()
    {
        QTest::addColumn<QStringList>("first");  // title, status, mode, back, fragment, leftMode
        QTest::addColumn<QStringList>("second");
        QTest::addColumn<QString>("header");
        const QStringList start{QStringLiteral("T"), QStringLiteral("S"), QStringLiteral("M"),
                                QStringLiteral("FH-ZSY"), QStringLiteral("F"), QStringLiteral("1")};
        const QString pics = QStringLiteral("<img src=\"LMENU1.BMP\"><img src=\"LMENU2.GIF\">");
        const QString back = QStringLiteral("<a href=\"|FH-ZSY\"><img border=\"0\" src=\"images/017.bmp\"></a>");
        QTest::newRow("all empty keeps fields, drops back link")
            << start << QStringList{QString(), QString(), QString(), QString(), QString(), QStringLiteral("0")}
            << pics + QStringLiteral("|T|S|M||F");
        QTest::newRow("dash keeps back link")
            << start << QStringList{QStringLiteral("T2"), QString(), QString(), QStringLiteral("-"), QString(), QStringLiteral("0")}
            << pics + QStringLiteral("|T2|S|M|") + back + QStringLiteral("|F");
        QTest::newRow("new values replace")
            << start << QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("X"), QStringLiteral("d"), QStringLiteral("0")}
            << pics + QStringLiteral("|a|b|c|<a href=\"|X\"><img border=\"0\" src=\"images/017.bmp\"></a>|d");
        // Mode 2 turns LMENU1.BMP into LMENU1.GIF and LMENU2.GIF into LMENU2.BMP, while the empty
        // fields and the dash keep the rest.
        QTest::newRow("left pane mode 2 swaps the menu pictures")
            << start << QStringList{QString(), QString(), QString(), QStringLiteral("-"), QString(), QStringLiteral("2")}
            << QStringLiteral("<img src=\"LMENU1.GIF\"><img src=\"LMENU2.BMP\">|T|S|M|") + back + QStringLiteral("|F");
    }
    void headerBar()
    {
        QFETCH(QStringList, first);
        QFETCH(QStringList, second);
        QFETCH(QString, header);
        frame->SetHeaderBar(first[0], first[1], first[2], first[3], first[4], first[5].toInt());
        frame->SetHeaderBar(second[0], second[1], second[2], second[3], second[4], second[5].toInt());
        QCOMPARE(panes.frame, header);
    }

    // A dash keeps the earlier back command; with none set there is nothing to keep, so no link
    // may appear.
    void dashWithoutBackCommandShowsNoLink()
    {
        frame->SetHeaderBar(QString(), QString(), QString(), QStringLiteral("-"), QString(), 0);
        QVERIFY(!panes.frame.contains(QLatin1String("017.bmp")));
    }

    // The swap changes the stored template itself, so returning to mode 1 has to restore it
    // character for character.
    void leftMenuPicturesSwapBack()
    {
        frame->SetHeaderBar(QString(), QString(), QString(), QString(), QString(), 2);
        frame->SetHeaderBar(QString(), QString(), QString(), QString(), QString(), 1);
        QCOMPARE(frame->headerTemplate(), Template);
        QCOMPARE(frame->leftPaneMode(), 1);
    }

    void pageHeaderKeepsOtherFields()
    {
        frame->SetHeaderBar(QStringLiteral("Title"), QStringLiteral("就绪"), QString(),
                            QStringLiteral("FH-ZSY"), QString(), 0);
        frame->ShowPageHeader(PageFrame::PageKindNotebook);
        QCOMPARE(frame->pageKind(), int(PageFrame::PageKindNotebook));
        // The two bars after the status enclose the mode field, which was never set.
        QVERIFY(panes.frame.contains(QStringLiteral("|Title|就绪||<a href=\"|FH-ZSY\">")));
        QVERIFY(panes.frame.endsWith(QLatin1String("NOTEBOOK")));
        // A missing fragment file keeps the previous fragment.
        frame->ShowPageHeader(PageFrame::PageKindHelp);
        QCOMPARE(frame->pageKind(), int(PageFrame::PageKindHelp));
        QVERIFY(panes.frame.endsWith(QLatin1String("NOTEBOOK")));
    }

    void historyPushBackForward()
    {
        for (int i = 1; i <= 5; ++i)
            frame->showPage(QStringLiteral("page%1").arg(i), i == 3 ? PageFrame::PageKindEntry
                                                                   : PageFrame::PageKindList);
        QCOMPARE(frame->historyPos(), 5);
        QVERIFY(frame->goBack());
        QVERIFY(frame->goBack());
        QCOMPARE(panes.main, QStringLiteral("page3"));
        QCOMPARE(frame->pageKind(), int(PageFrame::PageKindEntry));
        QCOMPARE(frame->historyCount(), 5);
        QVERIFY(frame->goForward());
        QCOMPARE(panes.main, QStringLiteral("page4"));
        QVERIFY(frame->goBack());

        // The history stands at step 3 of 5. A new page becomes step 4 and drops the old steps 4
        // and 5, which leaves nothing to go forward to.
        frame->showPage(QStringLiteral("new"), PageFrame::PageKindList);
        QCOMPARE(frame->historyPos(), 4);
        QCOMPARE(frame->historyCount(), 4);
        QCOMPARE(frame->historyPage(4), QStringLiteral("new"));
        QVERIFY(!frame->goForward());

        // goBack returns false on the first step, which ends the loop there with page 1 still
        // shown.
        while (frame->goBack()) {}
        QCOMPARE(frame->historyPos(), 1);
        QCOMPARE(panes.main, QStringLiteral("page1"));
    }

    void messageAndConfirmationCoverThePage()
    {
        frame->showPage(QStringLiteral("content"), PageFrame::PageKindList);
        frame->ShowMessagePage(QStringLiteral("注意："), QStringLiteral("text [@T]"));
        // The title marker inside the message text is filled as well, which shows that the text
        // goes in before the title does.
        QCOMPARE(panes.main, QStringLiteral("MSG 注意：: text 注意："));
        QCOMPARE(frame->coveredPage(), QStringLiteral("content"));
        // A message is not a history step; the count stays at the one real page.
        QCOMPARE(frame->historyCount(), 1);

        // A second message keeps the real page as the covered one.
        frame->ShowConfirmPage(QStringLiteral("t"), QStringLiteral("sure?"), QStringLiteral("OK-1"));
        QCOMPARE(panes.main, "ASK t: sure? <a href=\"" + LinkSeal::sealed(QStringLiteral("OK-1")) + "\">OK</a>");
        QCOMPARE(frame->coveredPage(), QStringLiteral("content"));

        // Restoring works once: it clears the covered page, so the second call has nothing to
        // bring back and returns false.
        QVERIFY(frame->restoreCoveredPage());
        QCOMPARE(panes.main, QStringLiteral("content"));
        QVERIFY(!frame->restoreCoveredPage());
    }

    // The links of the installation's fragments and of the confirmation are the program's own
    // and carry the seal; text that came from elsewhere (a title) does not get it.
    void ownLinksAreSealed()
    {
        // The title stands for text from elsewhere and holds a link of the same form as those in
        // the fragment, which come in both kinds of quotes. Only the fragment's links may gain the
        // seal.
        frame->SetHeaderBar(QStringLiteral("<a href=\"|BAOCUN\">x</a>"), QString(), QString(), QString(),
                            QStringLiteral("<a href=\"|DAORUSHENGCIBEN\">in</a><a href='|DAYIN'>p</a>"), 0);
        QVERIFY(panes.frame.contains("<a href=\"" + LinkSeal::sealed(QStringLiteral("DAORUSHENGCIBEN")) + "\">in</a>"));
        QVERIFY(panes.frame.contains("<a href='" + LinkSeal::sealed(QStringLiteral("DAYIN")) + "'>p</a>"));
        QVERIFY(panes.frame.contains(QStringLiteral("|<a href=\"|BAOCUN\">x</a>|")));
        // The stored fragment stays unsealed; the seal is added on the way to the pane.
        QCOMPARE(frame->headerFragment(), QStringLiteral("<a href=\"|DAORUSHENGCIBEN\">in</a><a href='|DAYIN'>p</a>"));
        QVERIFY(LinkSeal::isSealed(LinkSeal::sealed(QStringLiteral("BAOCUN"))));
        QVERIFY(!LinkSeal::isSealed(QStringLiteral("|BAOCUN")));
        // The seal joined directly to a command does not count; the text has to have the form that
        // sealed() makes.
        QVERIFY(!LinkSeal::isSealed(LinkSeal::seal() + QStringLiteral("BAOCUN")));
    }

    // Both ways of leaving a message, a history step and a new page, must forget the covered page.
    // Otherwise a later restore would put an old page over the newer one.
    void newPagesAndHistoryStepsEndTheCover()
    {
        frame->showPage(QStringLiteral("one"), PageFrame::PageKindList);
        frame->showPage(QStringLiteral("two"), PageFrame::PageKindList);
        frame->ShowMessagePage(QStringLiteral("t"), QStringLiteral("m"));
        frame->goBack();
        QCOMPARE(frame->coveredPage(), QString());
        frame->ShowMessagePage(QStringLiteral("t"), QStringLiteral("m"));
        frame->showPage(QStringLiteral("three"), PageFrame::PageKindList);
        QCOMPARE(frame->coveredPage(), QString());
        // Nothing old comes back over the newer page.
        QVERIFY(!frame->restoreCoveredPage());
        QCOMPARE(panes.main, QStringLiteral("three"));
    }

    // A notebook key belongs to a history step and not to the pane. It stays with step 1 while
    // step 2 is shown, and becomes the current key again after going back.
    void notebookKeysFollowHistorySteps()
    {
        frame->showPage(QStringLiteral("entry"), PageFrame::PageKindEntry);
        frame->setNotebookKey(frame->historyPos(), QStringLiteral("た%食|RH"));
        frame->showPage(QStringLiteral("list"), PageFrame::PageKindList);
        QCOMPARE(frame->notebookKey(1), QStringLiteral("た%食|RH"));
        frame->goBack();
        QCOMPARE(frame->currentNotebookKey(), QStringLiteral("た%食|RH"));
    }
};

YOMIRA_TEST(PageFrameTest)
#include "tst_PageFrame.moc"
