#include "PaneFixture.h"
#include "TestRegistry.h"

#include <QImage>
#include <QWebEngineScript>

// Where the keys go shows in every pane: the link or field that Tab reached carries the focus
// mark, a solid outline drawn around it in the pages' green, also on a page whose own style
// takes outlines away, as a page made from dictionary content may (the mark then takes the
// element's own colour).
class PaneFocusMarkTest : public QObject
{
    Q_OBJECT

    PaneFixture m_fixture;

    struct Mark {
        QString element; // id of the focused element
        QString style;   // "solid 2px"
        QColor colour;
        QList<QPoint> ring; // a point on each side of the outline, in the pane
    };

    static Mark focusedMark(HtmlPane *pane)
    {
        const QString answer = PaneFixture::answerTo([pane](const std::function<void(const QString &)> &answer) {
            pane->page()->runJavaScript(
                QStringLiteral("(function () { var e = document.activeElement, s = getComputedStyle(e);"
                               " var r = e.getBoundingClientRect(), c = s.outlineColor.match(/\\d+/g) || [];"
                               " var out = parseFloat(s.outlineOffset) + parseFloat(s.outlineWidth) / 2;"
                               " return [e.id, s.outlineStyle + ' ' + s.outlineWidth, c.slice(0, 3).join(' '),"
                               "  [r.left - out, r.top - out, r.right + out, r.bottom + out,"
                               "   (r.left + r.right) / 2, (r.top + r.bottom) / 2].map(Math.floor).join(' ')]"
                               "  .join('|'); })()"),
                QWebEngineScript::ApplicationWorld, [answer](const QVariant &value) { answer(value.toString()); });
        });
        const QStringList parts = answer.split(QLatin1Char('|'));
        if (parts.size() != 4)
            return {answer, {}, {}, {}};
        const QStringList rgb = parts[2].split(QLatin1Char(' '));
        const QStringList box = parts[3].split(QLatin1Char(' '));
        if (rgb.size() != 3 || box.size() != 6)
            return {answer, {}, {}, {}};
        const int left = box[0].toInt(), top = box[1].toInt(), right = box[2].toInt(), bottom = box[3].toInt();
        const int middleX = box[4].toInt(), middleY = box[5].toInt();
        return {parts[0], parts[1], QColor(rgb[0].toInt(), rgb[1].toInt(), rgb[2].toInt()),
                {QPoint(middleX, top), QPoint(middleX, bottom), QPoint(left, middleY), QPoint(right, middleY)}};
    }

    // Whether every point of `ring` shows `colour` in the pane's picture, and none of them
    // did before.
    static bool drawnAround(HtmlPane *pane, const Mark &mark, const QImage &before)
    {
        const QImage shown = pane->grab().toImage();
        for (const QPoint &at : mark.ring) {
            if (shown.pixelColor(at) != mark.colour || before.pixelColor(at) == mark.colour)
                return false;
        }
        return true;
    }

    static bool drawn(HtmlPane *pane)
    {
        bool done = false;
        pane->whenDrawn([&] { done = true; });
        return PaneFixture::waitUntil([&] { return done; }, 20000);
    }

private Q_SLOTS:
    void tabMarksWhereTheKeysGo_data()
    {
        QTest::addColumn<QString>("head");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QStringList>("colours"); // of the mark on the two links and the field
        const QString links = QStringLiteral("<p><a id=first href=\"|RIHAN-a\">第一</a> "
                                             "<a id=second href=\"|BAOCUN\">保存</a></p><input id=T1>");
        const QStringList green{QStringLiteral("#39b767"), QStringLiteral("#39b767"), QStringLiteral("#39b767")};
        QTest::newRow("a page of its own style") << QString() << links << green;
        QTest::newRow("a page that takes outlines away")
            << QStringLiteral("<style>a, input { outline: none !important; color: #7a2e8e; }</style>") << links
            << QStringList{QStringLiteral("#7a2e8e"), QStringLiteral("#7a2e8e"), QStringLiteral("#7a2e8e")};
        QTest::newRow("links in dictionary content")
            << QString()
            << QStringLiteral("<div id=entry><span style=\"outline:none\"><a id=first href=\"|RIHAN-a\" "
                              "style=\"outline-style:none\">第一</a></span> <a id=second href=\"|BAOCUN\" "
                              "style=\"outline-width:0\">保存</a></div><input id=T1 style=\"outline-style:none\">")
            << green;
    }

    void tabMarksWhereTheKeysGo()
    {
        QFETCH(QString, head);
        QFETCH(QString, body);
        QFETCH(QStringList, colours);
        const auto pane = m_fixture.openPane(m_fixture.writePage(QStringLiteral("focus.htm"), body, head));
        QVERIFY(pane);
        pane->setFocus();
        QVERIFY(drawn(pane.get()));
        const QImage unmarked = pane->grab().toImage();

        QWidget *input = PaneFixture::input(pane.get());
        const QStringList ids{QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("T1")};
        for (int i = 0; i < ids.size(); ++i) {
            QTest::keyClick(input, Qt::Key_Tab);
            QVERIFY(PaneWaits::inputHandled(pane.get()));
            const Mark mark = focusedMark(pane.get());
            QCOMPARE(mark.element, ids[i]);
            QCOMPARE(mark.style, QStringLiteral("solid 2px"));
            QCOMPARE(mark.colour, QColor(colours[i]));
            QVERIFY(drawn(pane.get()));
            QTRY_VERIFY_WITH_TIMEOUT(drawnAround(pane.get(), mark, unmarked), 20000);
        }
    }

    // A link that Tab brings into view from below or above shows with its whole mark, clear
    // of the pane's edges (the main window hides two pixels of each pane's edge).
    void aLinkScrolledIntoViewShowsItsWholeMark()
    {
        // The second link stands just at the bottom edge, the third far below.
        const auto pane = m_fixture.openPane(
            m_fixture.writePage(QStringLiteral("scrolled.htm"),
                                QStringLiteral("<div style=\"line-height:20px\"><a id=top href=\"|HOME\">主页</a>"
                                               "<div style=\"height:160px\"></div>"
                                               "<a id=low href=\"|XIAYICI\">下一词</a>"
                                               "<div style=\"height:700px\"></div>"
                                               "<a id=last href=\"|BAOCUN\">保存</a></div>"),
                                QStringLiteral("<style>body { margin: 8px; }</style>")),
            QSize(300, 200));
        QVERIFY(pane);
        pane->setFocus();
        QVERIFY(drawn(pane.get()));
        QWidget *input = PaneFixture::input(pane.get());
        const QRect clear = QRect(QPoint(0, 0), pane->size()).adjusted(3, 3, -3, -3);
        const QList<std::pair<Qt::Key, QString>> steps{{Qt::Key_Tab, QStringLiteral("top")},
                                                       {Qt::Key_Tab, QStringLiteral("low")},
                                                       {Qt::Key_Tab, QStringLiteral("last")},
                                                       {Qt::Key_Backtab, QStringLiteral("low")}};
        for (const auto &[key, id] : steps) {
            QTest::keyClick(input, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
            QVERIFY(PaneWaits::inputHandled(pane.get()));
            QVERIFY(drawn(pane.get()));
            const Mark mark = focusedMark(pane.get());
            QCOMPARE(mark.element, id);
            for (const QPoint &at : mark.ring)
                QVERIFY2(clear.contains(at), qPrintable(QStringLiteral("%1: the mark at %2,%3 in a pane of %4x%5")
                                                            .arg(id).arg(at.x()).arg(at.y())
                                                            .arg(pane->width()).arg(pane->height())));
        }
    }
};

YOMIRA_TEST(PaneFocusMarkTest)
#include "tst_PaneFocusMark.moc"
