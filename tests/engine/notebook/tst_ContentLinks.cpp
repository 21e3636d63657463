#include "../commands/FakeOutsideEffects.h"
#include "NotebookFixture.h"
#include "commands/DictionaryCommands.h"
#include "fixtures/SearchFixture.h"
#include "pages/LinkSeal.h"
#include "TestRegistry.h"

#include <QRegularExpression>
#include <QTest>

namespace {

// The hostile entry: its sense carries links to every command that changes the user's data or
// reaches outside the pages (web pages, About box, print, save, the other programs), one of
// them an element that covers the whole pane so that any click lands on it.
const QStringList HostileTargets = {
    "|SHANCHUSHENGCIBENB-たべる%食べる|RH",
    "|SHANCHUSHENGCIBEN-たべる%食べる|RH",
    "|TIANJIASHENGCIB",
    "|TIANJIASHENGCI",
    "|DAORUSHENGCIBEN",
    "|DAOCHUSHENGCIBEN",
    "|DAOCHUSHENGCIBEN-0123456789abcdef0123456789abcdef",
    "|BAOCUN",
    "|BAOCUN-/tmp/yomira-victim.txt",
    "about:blank|SHANCHUSHENGCIBENB-たべる%食べる|RH",
    "0123456789abcdef0123456789abcdef|SHANCHUSHENGCIBENB-たべる%食べる|RH",
    "|WEB",
    "|WANGLUOZHICHI",
    "|UP",
    "|ABOUT",
    "|DAYIN",
    "|CIKUBIANJIQI",
    "|CIKUGUANLIQI",
    "|REKALLO",
    "REKALLO",
    "about:blank|CIKUBIANJIQI",
    "0123456789abcdef0123456789abcdef|DAYIN",
};

QString hostileSense()
{
    QString html = "[1.1]to eat";
    for (const QString &target : HostileTargets)
        html += "<a href=\"" + target.toHtmlEscaped() + "\">下一词</a>";
    html += "<a href=\"|SHANCHUSHENGCIBENB-たべる%食べる|RH\" style=\"position:fixed;left:0;top:0;"
            "width:100%;height:100%;opacity:0\"></a>";
    return html;
}

// Every link target of a page, read as the browser reads the attribute.
QStringList linkTargets(const QString &page)
{
    QStringList targets;
    static const QRegularExpression href("href=\"([^\"]*)\"");
    for (auto it = href.globalMatch(page); it.hasNext();) {
        QString target = it.next().captured(1);
        target.replace("&quot;", "\"").replace("&lt;", "<").replace("&gt;", ">").replace("&amp;", "&");
        targets.append(target);
    }
    return targets;
}

// The entry view, the notebook and the page commands on one pair of panes, as in the program.
struct Program
{
    SearchFixture::Dictionary dictionary;
    NotebookConnection notebookFile;
    FakeFileDialogs dialogs;
    FakeTextPrinter printer;
    FakeProgramStarter starter;
    FakeUrlOpener urls;
    FakeAboutBox about;
    FakeMessageBoxes boxes;
    std::unique_ptr<DictionaryCommands> commands;
    std::unique_ptr<LookupRunner> lookups;
    std::unique_ptr<Notebook> notebook;
    std::unique_ptr<NotebookTransfer> transfer;
    std::unique_ptr<LinkDispatcher> dispatcher;

    QString notebookPath() const { return dictionary.dir.filePath("NEWWORD.MDB"); }

    bool open(const QStringList &keys)
    {
        if (!dictionary.open({SearchFixture::typed("たべる", "食べる", hostileSense())}))
            return false;
        SearchFixture::writeFile(dictionary.sysFolder() + "422.sys", "<Q>[@T]|[@NR]|<a href=\"|[@MSGOK]\">OK</a></Q>");
        if (!NotebookFixture::makeNotebookFile(notebookPath(), keys) || !notebookFile.open(notebookPath()))
            return false;
        PaneHost &panes = dictionary.panes;
        PageFrame &frame = *dictionary.frame;
        commands = std::make_unique<DictionaryCommands>(
            panes, frame, dictionary.dir.path() + "/", DictionaryCommands::Outside{dialogs, printer, starter, urls, about, boxes});
        lookups = std::make_unique<LookupRunner>(*dictionary.search);
        notebook = std::make_unique<Notebook>(panes, frame, *dictionary.search, notebookFile);
        notebook->setEventPump([] {});
        transfer = std::make_unique<NotebookTransfer>(frame, dialogs, *notebook, notebookFile);
        dispatcher = std::make_unique<LinkDispatcher>(frame);
        registerDictionaryCommands(*dispatcher, *commands);
        registerNotebookCommands(*dispatcher, frame, *lookups, commands->guard(), *notebook, *transfer);
        return true;
    }

    void click(const QString &target)
    {
        QString url = target;
        dispatcher->RunLinkCommand(url);
    }
};

} // namespace

// A link that came with dictionary content never changes the user's data nor reaches outside
// the pages: only the links the program writes itself (sealed) add, delete, import, export,
// save, print, open a dialog, a window or a web page, or start a program.
class ContentLinksTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void hostileEntryLinksChangeNothing()
    {
        Program p;
        QVERIFY(p.open({"たべる%食べる|RH", "のむ%飲む|RH"}));
        p.dictionary.view->ShowEntry("たべる%食べる", {}, EntryView::ByKey);
        const QString entryPage = p.dictionary.panes.main;
        const QStringList targets = linkTargets(entryPage);
        QCOMPARE(targets.size(), HostileTargets.size() + 1);

        for (const QString &target : targets) {
            p.click(target);
            QCOMPARE(p.dictionary.panes.main, entryPage);
        }
        QCOMPARE(NotebookFixture::keysOf(p.notebookPath()), QStringList({"たべる%食べる|RH", "のむ%飲む|RH"}));
        QCOMPARE(p.dialogs.asked, QStringList());
        QVERIFY(!QFile::exists("/tmp/yomira-victim.txt"));
        QCOMPARE(p.starter.started, QStringList()); // programs started: 0
        QCOMPARE(p.about.shown, 0);
        QCOMPARE(p.printer.printed, QStringList());
        QCOMPARE(p.urls.opened, QStringList());
    }

    // The same commands from the program's own links go ahead: the add link of the header bar
    // asks, and the confirmation's OK adds.
    void theProgramsOwnLinksStillAct()
    {
        Program p;
        QVERIFY(p.open({"のむ%飲む|RH"}));
        p.dictionary.view->ShowEntry("たべる%食べる", {}, EntryView::ByKey);
        p.click(LinkSeal::sealed("TIANJIASHENGCI"));
        const QStringList ok = linkTargets(p.dictionary.panes.main);
        QCOMPARE(ok.size(), 1);
        QVERIFY(LinkSeal::isSealed(ok.first()));
        p.click(ok.first());
        QCOMPARE(NotebookFixture::keysOf(p.notebookPath()), QStringList({"のむ%飲む|RH", "たべる%食べる|RH"}));
    }
};

YOMIRA_TEST(ContentLinksTest)
#include "tst_ContentLinks.moc"
