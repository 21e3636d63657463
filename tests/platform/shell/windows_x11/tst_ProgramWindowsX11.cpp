#include "ProgramWindows.h"
#include "TestRegistry.h"

#include <QDialog>
#include <QTest>

namespace {

QWidget *shownAt(QWidget *window, const QRect &place)
{
    window->setGeometry(place);
    window->show();
    return QTest::qWaitForWindowExposed(window, EventWaits::BoundMs) ? window : nullptr;
}

QList<QRect> sorted(QList<QRect> rects)
{
    std::sort(rects.begin(), rects.end(), [](const QRect &a, const QRect &b) {
        return std::make_pair(a.x(), a.y()) < std::make_pair(b.x(), b.y());
    });
    return rects;
}

} // namespace

// What the display says of a program's other windows: where the shown main windows stand;
// not the one asking, not a dialog, not a hidden window, not a tip or menu.
class ProgramWindowsX11Test : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void shownMainWindowsOnly()
    {
        QWidget first;
        QWidget second;
        QVERIFY(shownAt(&first, QRect(100, 80, 300, 200)));
        QVERIFY(shownAt(&second, QRect(420, 300, 300, 200)));
        QDialog dialog(&first);
        QVERIFY(shownAt(&dialog, QRect(150, 120, 200, 100)));
        QWidget hidden;
        hidden.setGeometry(600, 50, 100, 100);
        hidden.winId();
        QWidget tip(nullptr, Qt::ToolTip);
        QVERIFY(shownAt(&tip, QRect(700, 500, 80, 60)));

        QWidget asking;
        asking.setGeometry(130, 110, 300, 200);
        const QList<QRect> expected{first.frameGeometry(), second.frameGeometry()};
        QCOMPARE(sorted(OtherWindowsOfProgram(asking)), sorted(expected));
        // Shown, the window asking is still not among the others.
        QVERIFY(shownAt(&asking, asking.geometry()));
        QCOMPARE(sorted(OtherWindowsOfProgram(asking)), sorted(expected));

        // Where they are now, after a move; one hidden again is gone from the list.
        second.move(500, 350);
        QTRY_COMPARE(sorted(OtherWindowsOfProgram(asking)), sorted({first.frameGeometry(), QRect(500, 350, 300, 200)}));
        first.hide();
        QTRY_COMPARE(OtherWindowsOfProgram(asking), QList<QRect>{second.frameGeometry()});
    }
};

YOMIRA_TEST(ProgramWindowsX11Test)
#include "tst_ProgramWindowsX11.moc"
