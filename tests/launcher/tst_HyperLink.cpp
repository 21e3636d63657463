/*
 * Drives a CHyperLink with simulated mouse, keyboard and focus events and counts how often it asks
 * its opener for an address. LinkWindow supplies a shown, active window with the link and a second
 * widget that can take the focus away, because the focus decides some of the results. Other tests
 * cover the box shown when an address does not open, the visited and hover colours, the fallback
 * between text and target, and the link's size.
 */
#include "CHyperLink.h"
#include "FakeMessageBoxes.h"
#include "FakeUrlOpener.h"
#include "TestRegistry.h"

#include <QTest>

namespace {

// Opens what it is told to open, or nothing.
class SwitchableOpener : public UrlOpener
{
public:
    // Can be switched after the link is built. Requests are recorded whether or not they succeed,
    // so asked counts attempts.
    bool opens = true;
    QStringList asked;
    bool openUrl(const QString &address) override
    {
        asked << address;
        return opens;
    }
};

// The order of the members matters. The opener, the boxes and the window have to exist before the
// link that is given them, and they are destroyed in reverse, so the window deletes its child
// widgets while the opener and the boxes are still there.
struct LinkWindow {
    SwitchableOpener urls;
    FakeMessageBoxes boxes;
    QWidget window;
    CHyperLink *link;
    QWidget *elsewhere = new QWidget(&window);

    explicit LinkWindow(const QString &target = QStringLiteral("https://maker.example/"))
        : link(new CHyperLink(urls, boxes, QStringLiteral("Autovela"), QStringLiteral("maker"), target, &window))
    {
        window.resize(300, 100);
        link->move(10, 10);
        // Well away from the link at (10, 10), so that events meant for one do not reach the
        // other.
        elsewhere->setGeometry(200, 50, 50, 20);
        elsewhere->setFocusPolicy(Qt::StrongFocus);
        window.show();
        window.activateWindow();
        // Widgets get the keyboard focus only in an active window, so the wait has to come before
        // setFocus.
        QVERIFY(QTest::qWaitForWindowActive(&window, EventWaits::BoundMs));
        // The link starts without the focus. The row "a release alone does not" depends on that.
        elsewhere->setFocus();
    }
};

} // namespace

// The link to the maker's page: which styles open it on which events, and what a web target
// that does not open shows.
class HyperLinkTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The events are played in the order listed, and the last column counts the openings over the
    // whole sequence.
    void stylesAndEvents_data()
    {
        QTest::addColumn<quint32>("style");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<int>("opened");
        const quint32 plain = CHyperLink::DefaultStyle;
        const quint32 onPress = plain | CHyperLink::HL_ACT_ON_PRESS;
        QTest::newRow("on press: the press opens") << onPress << QStringList{"press"} << 1;
        QTest::newRow("on press: the release adds nothing") << onPress << QStringList{"press", "release"} << 1;
        QTest::newRow("plain: a press alone does not") << plain << QStringList{"press"} << 0;
        QTest::newRow("plain: press and release") << plain << QStringList{"press", "release"} << 1;
        QTest::newRow("plain: a release alone does not") << plain << QStringList{"release"} << 0;
        // Once the link has the focus, a release is enough: the focus stands for the press. Losing
        // it has the opposite effect, as in the last row, where "press", "unfocus", "release"
        // opens nothing.
        QTest::newRow("plain: a release after the focus came") << plain << QStringList{"focus", "release"} << 1;
        QTest::newRow("no focus on click: still on release")
            << (plain & ~quint32(CHyperLink::HL_FOCUS_ON_CLICK)) << QStringList{"press", "release"} << 1;
        QTest::newRow("the space bar") << plain << QStringList{"focus", "space"} << 1;
        QTest::newRow("another key") << plain << QStringList{"focus", "key"} << 0;
        QTest::newRow("losing the focus forgets the press") << plain << QStringList{"press", "unfocus", "release"} << 0;
    }
    void stylesAndEvents()
    {
        QFETCH(quint32, style);
        QFETCH(QStringList, events);
        QFETCH(int, opened);
        LinkWindow w;
        // The first argument holds the bits to remove, the second those to add. Both are worked
        // out from the current style, so they cannot overlap. From the default style, the on-press
        // rows remove 0 and add HL_ACT_ON_PRESS; the plain rows pass 0 twice, and the call must
        // still return true.
        QVERIFY(w.link->ChangeLinkStyle(w.link->linkStyle() & ~style, style & ~w.link->linkStyle()));
        QCOMPARE(w.link->linkStyle(), style);
        const QPoint inside(3, 3);
        for (const QString &event : events) {
            if (event == QLatin1String("press"))
                QTest::mousePress(w.link, Qt::LeftButton, {}, inside);
            else if (event == QLatin1String("release"))
                QTest::mouseRelease(w.link, Qt::LeftButton, {}, inside);
            else if (event == QLatin1String("focus"))
                w.link->setFocus();
            else if (event == QLatin1String("unfocus"))
                w.elsewhere->setFocus();
            else if (event == QLatin1String("space"))
                QTest::keyClick(w.link, Qt::Key_Space);
            else
                QTest::keyClick(w.link, Qt::Key_A);
        }
        // The opener succeeds by default, so a box here would be an error in its own right.
        QCOMPARE(w.urls.asked.size(), opened);
        QVERIFY(w.boxes.shown.isEmpty());
    }

    void styleBitsBothRemovedAndAddedChangeNothing()
    {
        LinkWindow w;
        // HL_HOVER is in both sets, so the whole request is refused: the underline bit, which is
        // not in conflict, is not applied either.
        QVERIFY(!w.link->ChangeLinkStyle(CHyperLink::HL_HOVER, CHyperLink::HL_HOVER | CHyperLink::HL_UNDERLINE));
        QCOMPARE(w.link->linkStyle(), CHyperLink::DefaultStyle);
        QVERIFY(w.link->ChangeLinkStyle(CHyperLink::HL_UNDERLINE, 0));
        QVERIFY(!w.link->font().underline());
    }

    // A box appears when a web or mail address fails to open; other schemes and files fail
    // silently. The link becomes visited when a web address opens, but not when an ftp address
    // does. The scheme is recognised in any mix of capitals.
    void webTargets_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<bool>("box");
        QTest::addColumn<bool>("visited");
        QTest::newRow("web address opens: visited") << "https://maker.example/" << true << false << true;
        QTest::newRow("web address does not open: said") << "https://maker.example/" << false << true << false;
        QTest::newRow("capitals are web too") << "HTTP://MAKER.EXAMPLE/" << false << true << false;
        QTest::newRow("mail address") << "MailTo:info@maker.example" << false << true << false;
        QTest::newRow("another scheme: silent") << "ftp://maker.example/" << false << false << false;
        QTest::newRow("another scheme that opens: not visited") << "ftp://maker.example/" << true << false << false;
        QTest::newRow("a file: silent") << "/nowhere/Setup.exe" << false << false << false;
    }
    void webTargets()
    {
        QFETCH(QString, target);
        QFETCH(bool, opens);
        QFETCH(bool, box);
        QFETCH(bool, visited);
        LinkWindow w(target);
        w.urls.opens = opens;
        QTest::mouseClick(w.link, Qt::LeftButton, {}, QPoint(3, 3));
        // One click makes one attempt, whether or not it succeeds.
        QCOMPARE(w.urls.asked.size(), 1);
        QCOMPARE(w.boxes.shown.size(), box ? 1 : 0);
        if (box) {
            QCOMPARE(w.boxes.shown.at(0).title, QStringLiteral("Autovela"));
            QCOMPARE(w.boxes.shown.at(0).text, QStringLiteral("Can't open link:\n\nThere is no application associated\n"
                                                              "with the given filename extension."));
        }
        QCOMPARE(w.link->isVisited(), visited);
        // The focus is moved off the link before the colour is read, so the check concerns the
        // colour at rest.
        w.elsewhere->setFocus();
        QCOMPARE(w.link->textColour(), visited ? CHyperLink::visitedColour : CHyperLink::linkColour);
    }

    // An empty text is replaced by the target and an empty target by the text. The tool tip shows
    // the address that will open, which matters in the row where the text is just "maker".
    void textAndTarget_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("shownText");
        QTest::addColumn<QString>("opened");
        QTest::newRow("no text: the target shows") << "" << "https://maker.example/" << "https://maker.example/"
                                                    << "https://maker.example/";
        QTest::newRow("no target: the text opens") << "https://maker.example/" << "" << "https://maker.example/"
                                                    << "https://maker.example/";
        QTest::newRow("both") << "maker" << "https://maker.example/" << "maker" << "https://maker.example/";
    }
    void textAndTarget()
    {
        QFETCH(QString, text);
        QFETCH(QString, target);
        QFETCH(QString, shownText);
        QFETCH(QString, opened);
        SwitchableOpener urls;
        FakeMessageBoxes boxes;
        // This link has no parent and is not shown: ActivateLink opens the target without any
        // window or event.
        CHyperLink link(urls, boxes, QStringLiteral("Autovela"), text, target);
        QCOMPARE(link.text(), shownText);
        QCOMPARE(link.toolTip(), opened);
        link.ActivateLink();
        QCOMPARE(urls.asked, QStringList{opened});
    }

    void hoverColourOnlyWithItsStyle()
    {
        LinkWindow w;
        QTest::mouseMove(w.link, QPoint(3, 3));
        QCOMPARE(w.link->textColour(), CHyperLink::linkColour);
        // The pointer is already over the link, so the colour has to change with the style,
        // without another mouse movement.
        w.link->ChangeLinkStyle(0, CHyperLink::HL_HOVER);
        QCOMPARE(w.link->textColour(), CHyperLink::hoverColour);
        // Inside the 300 by 100 window but clear of both the link and the other widget, so the
        // pointer has left the link.
        QTest::mouseMove(&w.window, QPoint(290, 90));
        QCOMPARE(w.link->textColour(), CHyperLink::linkColour);
    }

    void autosizeFitsTheText()
    {
        LinkWindow w;
        const QSize text = w.link->fontMetrics().size(Qt::TextSingleLine, w.link->text());
        QCOMPARE(w.link->size(), text);
        // The new text is followed by an explicit FitWindowToText; the test does not rely on
        // setText resizing the link.
        w.link->setText(QStringLiteral("a longer text for the link"));
        w.link->FitWindowToText();
        QCOMPARE(w.link->size(), w.link->fontMetrics().size(Qt::TextSingleLine, w.link->text()));
    }
};

YOMIRA_TEST(HyperLinkTest)
#include "tst_HyperLink.moc"
