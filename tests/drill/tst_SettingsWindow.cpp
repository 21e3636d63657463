#include "DrillTexts.h"
#include "FakeUrlOpener.h"
#include "HtmlPane.h"
#include "PaneFixture.h"
#include "SessionMachine.h"
#include "SettingsWindow.h"
#include "SourceList.h"
#include "TestRegistry.h"

#include <QInputMethodEvent>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

using namespace DrillSettings;

namespace {

const QString Category = "类\"<&"; // sorts last among the categories below

// The pages of a settings window loading and filling: the first ones start the browser, which
// took more than 20 s on a machine under heavy load.
constexpr int PagesMs = 120000;

QString appFolder()
{
    return QStringLiteral(YOMIRA_INSTALL_DIR "/REKALLO/");
}

// The settings window of a drill over a temporary installation: 250 words of the source
// "标准日本语", a few of other categories; the shipped pages; the bar a plain window.
struct Window
{
    SessionMachine m;
    QWidget bar;
    FakeUrlOpener urls;
    std::unique_ptr<SettingsWindow> window;
    std::unique_ptr<QSignalSpy> filled, listShown, countShown, closed;

    bool make()
    {
        HtmlPane::setInstallationFolder(QStringLiteral(YOMIRA_INSTALL_DIR));
        QList<EntryRecord> entries = DrillFixture::numbered(250, "标准日本语");
        entries << DrillFixture::typed("ねこ", "猫", "动物") << DrillFixture::typed("いぬ", "犬", "动物 名词")
                << DrillFixture::typed("とり", "鳥", Category);
        if (!m.make(entries, {{Source, "标准日本语"}, {ShowExamples, "TRUE"}, {Repeats, "3"}}))
            return false;
        bar.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
        bar.setGeometry(120, 80, 300, 26);
        bar.show();
        window = std::make_unique<SettingsWindow>(appFolder(), m.installation.root(), &bar, *m.session, *m.settings,
                                                  urls);
        filled = std::make_unique<QSignalSpy>(window.get(), &SettingsWindow::filled);
        listShown = std::make_unique<QSignalSpy>(window.get(), &SettingsWindow::sourceListShown);
        countShown = std::make_unique<QSignalSpy>(window.get(), &SettingsWindow::countShown);
        closed = std::make_unique<QSignalSpy>(window.get(), &SettingsWindow::closed);
        return true;
    }

    bool open()
    {
        const qsizetype before = filled->size();
        window->SETUP();
        return PaneFixture::waitUntil([&] { return filled->size() > before; }, PagesMs);
    }
    bool openWithList()
    {
        const qsizetype before = listShown->size();
        return open() && PaneFixture::waitUntil([&] { return listShown->size() > before; }, PagesMs);
    }

    HtmlPane *page() const { return window->setupPane(); }

    // The fields as the page holds them.
    QVariantMap fields()
    {
        QVariantMap answer;
        bool answered = false;
        page()->fetchFields({"C1", "C2", "T1", "T2", "T3", "T4", "T5"}, [&](const QVariantMap &f) {
            answer = f;
            answered = true;
        });
        PaneFixture::waitUntil([&] { return answered; });
        return answer;
    }

    // Types `text` into a field of the page over what it holds, as the user does: keys, and
    // an input method's commit for what is not on the keyboard.
    void type(const QString &field, const QString &text)
    {
        page()->setFocus();
        page()->focusElement(field);
        page()->selectElement(field);
        PaneFixture::sync(page());
        for (const QChar c : text) {
            if (c.unicode() < 0x80) {
                QTest::keyClicks(PaneFixture::input(page()), QString(c));
            } else {
                QInputMethodEvent commit;
                commit.setCommitString(QString(c));
                QCoreApplication::sendEvent(PaneFixture::input(page()), &commit);
            }
        }
        // The keys are handled before anything else is written to the page: a field read
        // answers after them.
        fields();
    }

    // Clicks a link of the page's column of links (its place is measured within the
    // column, the column's within the window's frame).
    void click(const QString &link)
    {
        QPoint at = PaneFixture::centreOf(page(), link);
        for (const char *container : {"links", "win"}) {
            PaneFixture::centreOf(page(), container);
            at += page()->elementOffsets(container).value_or(QRect()).topLeft();
        }
        QTest::mouseClick(PaneFixture::input(page()), Qt::LeftButton, {}, at);
    }

    bool waitForCount()
    {
        const qsizetype before = countShown->size();
        return PaneFixture::waitUntil([&] { return countShown->size() > before; });
    }

    void deactivate()
    {
        QEvent event(QEvent::WindowDeactivate);
        QCoreApplication::sendEvent(window.get(), &event);
    }
    bool waitClosed()
    {
        return PaneFixture::waitUntil([&] { return !closed->isEmpty(); });
    }
};

QVariantMap stored(const QString &t1, const QString &t3, const QString &t4, const QString &t5)
{
    return {{"C1", false}, {"C2", true}, {"T1", t1}, {"T2", "3"}, {"T3", t3}, {"T4", t4}, {"T5", t5}};
}

} // namespace

// The settings window under the bar: filled from the settings, its source list, choosing a
// source, its links, and closing.
class SettingsWindowTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void filledUnderTheBar()
    {
        Window w;
        QVERIFY(w.make());
        QVERIFY(w.openWithList());
        QVERIFY(w.window->isVisible());
        QCOMPARE(w.window->geometry(), QRect(120, 106, 300, 200));
        QVERIFY(w.window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(w.page()->bodyHtml().contains("共 250 条"));
        QCOMPARE(w.fields(), stored("10", "1", " 250", "标准日本语"));
        QVERIFY(w.window->sourceListPane()->bodyHtml().contains(SourceList::Html({"动物", "名词", "标准日本语", Category})));
        QVERIFY(w.m.panes.ticker().contains("Memora 2004"));
    }

    void choosingASource()
    {
        Window w;
        QVERIFY(w.make());
        QVERIFY(w.open());
        w.type("T3", "2");
        w.type("T4", "1000");
        Q_EMIT w.window->sourceListPane()->linkClicked("|动物");
        QVERIFY(w.waitForCount());
        QVERIFY(w.page()->bodyHtml().contains("共 2 条"));
        QCOMPARE(w.fields(), stored("10", "2", " 2", "动物"));
        QCOMPARE(w.m.settings->value(Source), QString("动物"));
        QCOMPARE(w.m.session->words().size(), 2);
        QCOMPARE(w.m.session->words().firstWordNo(), 2);
    }

    void categoryWithMarkupArrivesAsStored()
    {
        Window w;
        QVERIFY(w.make());
        QVERIFY(w.openWithList());
        // The last line of the list, scrolled into view, clicked.
        HtmlPane *list = w.window->sourceListPane();
        list->setScrollTop(10000);
        QVERIFY(PaneFixture::waitUntil([&] { return list->isSynced() && list->scrollTop() > 0; }));
        QTest::mouseClick(PaneFixture::input(list), Qt::LeftButton, {}, QPoint(30, list->height() - 10));
        QVERIFY(w.waitForCount());
        QCOMPARE(w.m.settings->value(Source), Category);
        QVERIFY(w.page()->bodyHtml().contains("共 1 条"));
    }

    void refreshStoresWhatWasTypedJustBefore()
    {
        Window w;
        QVERIFY(w.make());
        QVERIFY(w.open());
        w.type("T1", "0");
        w.click("SHUAXIN");
        QVERIFY(w.waitForCount());
        QCOMPARE(w.m.settings->value(TypingSpeed), QString("5"));
        QCOMPARE(w.fields().value("T1").toString(), QString("5"));
    }

    void closingSavesClampsAndKeepsTheList()
    {
        Window w;
        QVERIFY(w.make());
        QVERIFY(w.open());
        QSignalSpy builds(w.m.session.get(), &DrillSession::wordListBuilt);
        w.type("T3", "50");
        w.type("T4", "10");
        w.type("T5", "动物");
        w.deactivate();
        QVERIFY(w.waitClosed());
        QVERIFY(!w.window->isVisible());
        QCOMPARE(w.m.settings->value(FirstWord), QString("10"));
        QCOMPARE(w.m.settings->value(LastWord), QString("50"));
        QCOMPARE(w.m.settings->value(Source), QString("动物"));
        QCOMPARE(builds.size(), 0);
        QCOMPARE(w.m.session->words().size(), 250);
        QCOMPARE(w.m.session->words().firstWordNo(), 10);
        QCOMPARE(w.m.session->words().lastWordNo(), 50);
        // Deactivated again, or clicked, a closed window does nothing.
        w.deactivate();
        Q_EMIT w.page()->linkClicked("|RKQ-SHUAXIN");
        QCoreApplication::processEvents();
        QCOMPARE(w.closed->size(), 1);
        QCOMPARE(builds.size(), 0);
    }

    void okAboutAndReopening()
    {
        Window w;
        QVERIFY(w.make());
        QVERIFY(w.open());
        w.type("T2", "4");
        w.click("OK");
        QVERIFY(w.waitClosed());
        QCOMPARE(w.m.settings->value(Repeats), QString("4"));
        QVERIFY(w.open());
        QCOMPARE(w.fields().value("T2").toString(), QString("4"));
        // The settings link while the window is open: saved, then opened anew.
        w.type("T2", "6");
        QVERIFY(w.open());
        QCOMPARE(w.m.settings->value(Repeats), QString("6"));
        QSignalSpy about(w.window.get(), &SettingsWindow::aboutRequested);
        w.click("ABOUT");
        QVERIFY(PaneFixture::waitUntil([&] { return about.size() == 1; }));
        QVERIFY(PaneFixture::waitUntil([&] { return !w.window->isOpen() && !w.window->isVisible(); }));
    }

    // Escape in the window leaves it as OK does: what was typed is kept, the keyboard is back
    // on the bar.
    void escapeLeavesLikeOk()
    {
        Window w;
        QVERIFY(w.make());
        QVERIFY(w.open());
        QApplication::setActiveWindow(w.window.get());
        QVERIFY(QTest::qWaitForWindowActive(w.window.get(), EventWaits::BoundMs));
        w.type("T2", "4");
        QTest::keyClick(PaneFixture::input(w.page()), Qt::Key_Escape);
        QVERIFY(w.waitClosed());
        QVERIFY(!w.window->isVisible());
        QCOMPARE(w.m.settings->value(Repeats), QString("4"));
        QTRY_COMPARE(QApplication::activeWindow(), &w.bar);
    }

    void helpOpensTheHelpFile()
    {
        Window w;
        QVERIFY(w.make());
        QVERIFY(w.open());
        w.click("HELP");
        QVERIFY(PaneFixture::waitUntil([&] { return !w.urls.opened.isEmpty(); }));
        const QString help = QUrl(w.urls.opened.first()).toLocalFile();
        QCOMPARE(help, appFolder() + "HELP/INDEX.HTM");
        QVERIFY(QFileInfo(help).isFile());
        QVERIFY(w.window->isOpen());

        // No program for the page, found at once or only after the desktop took it: the
        // ticker says so in a few words, naming the file, not its path, once; then it shows
        // what it showed, also after the window has closed.
        const QString notOpened = "没有可以打开 INDEX.HTM 的程序。";
        const auto told = [&] {
            const DrillState &state = w.m.session->state();
            return state.notice == DrillState::Notice::Once && state.tickerText == notOpened;
        };
        w.urls.refusesAtOnce = true;
        w.click("HELP");
        QVERIFY(PaneFixture::waitUntil(told, PagesMs));
        w.m.session->showTickerText(QString());
        QVERIFY(!told());
        w.urls.refusesAtOnce = false;
        w.urls.givesUpLater = true;
        const qsizetype asked = w.urls.opened.size();
        w.click("HELP");
        QVERIFY(PaneFixture::waitUntil([&] { return w.urls.opened.size() > asked; }, PagesMs));
        w.deactivate();
        QVERIFY(w.waitClosed());
        QVERIFY(PaneFixture::waitUntil(told, PagesMs));
        const QString before = w.m.panes.ticker();
        QVERIFY(w.m.runUntil([&] { return !w.m.session->state().typingBusy; }));
        QCOMPARE(w.m.panes.ticker(), before);
        QCOMPARE(w.m.panes.tickerBodies.filter(">" + notOpened.left(1) + "<").size(), 1);
        QVERIFY(!w.m.session->typewriterTimer().isActive());
    }

    void linksAndClosingBeforeTheFillDoNothing()
    {
        Window w;
        QVERIFY(w.make());
        QSignalSpy builds(w.m.session.get(), &DrillSession::wordListBuilt);
        const QStringList keys{TypingSpeed, Repeats, FirstWord, LastWord, Source, RandomOrder, ShowExamples};
        QStringList before;
        for (const QString &key : keys)
            before << w.m.settings->value(key);
        w.window->SETUP();
        Q_EMIT w.window->sourceListPane()->linkClicked("|动物");
        Q_EMIT w.page()->linkClicked("|RKQ-HELP");
        Q_EMIT w.page()->linkClicked("|RKQ-SHUAXIN");
        w.deactivate();
        QVERIFY(w.waitClosed());
        QTRY_VERIFY_WITH_TIMEOUT(w.page()->isDocumentReady() && w.window->sourceListPane()->isDocumentReady(), PagesMs);
        QStringList after;
        for (const QString &key : keys)
            after << w.m.settings->value(key);
        QCOMPARE(after, before);
        QVERIFY(w.urls.opened.isEmpty());
        QCOMPARE(builds.size(), 0);
        QCOMPARE(w.filled->size(), 0);
        QVERIFY(!w.window->isVisible());
    }

    void failedRebuildSaysWhy()
    {
        Window w;
        QVERIFY(w.make());
        QVERIFY(w.open());
        QVERIFY(QFile::remove(w.m.installation.mergedDictionary()));
        Q_EMIT w.page()->linkClicked("|RKQ-SHUAXIN");
        QVERIFY(w.waitForCount());
        QVERIFY(w.page()->bodyHtml().contains("词库没能建立：找不到主词典 data.ymr"));
        QVERIFY(!w.page()->bodyHtml().contains("共"));
        // The reason has a place of its own, inside the window and clear of the title.
        PaneFixture::centreOf(w.page(), "title");
        PaneFixture::centreOf(w.page(), "count");
        PaneFixture::centreOf(w.page(), "message");
        const QRect title = w.page()->elementOffsets("title").value_or(QRect());
        const QRect count = w.page()->elementOffsets("count").value_or(QRect());
        const QRect message = w.page()->elementOffsets("message").value_or(QRect());
        QVERIFY(!title.isEmpty() && !message.isEmpty());
        QVERIFY(!title.intersects(count) && !title.intersects(message));
        QVERIFY(QRect(0, 0, 298, 198).contains(message));
    }
};

YOMIRA_TEST(SettingsWindowTest)
#include "tst_SettingsWindow.moc"
