/*
 * Opens each dialog from a window whose second field has the focus, closes it with a key, and then
 * checks that the window is active and that field focused again. Blocking dialogs are answered by
 * a driver, which must be running before the call; the non-blocking About window is handled
 * directly. On X11 the X server's own focus window is compared too, since Qt's view alone could
 * differ from it.
 */
#include "AboutWindow.h"
#include "DialogDriver.h"
#include "QtAboutBox.h"
#include "QtFileDialogs.h"
#include "QtMessageBoxes.h"
#include "QtTextPrinter.h"
#include "TestRegistry.h"
#include "X11Keyboard.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QTest>
#include <QVBoxLayout>

namespace {

// The X server can be asked only when Qt runs on its xcb platform; elsewhere those checks are left
// out.
bool onX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// A program's window with two fields, the second one where the user types.
struct TypingWindow
{
    // Declared first because the fields below take it as their parent while they are initialised.
    // It deletes them, so the raw pointers need no cleanup.
    QWidget window;
    QLineEdit *first = new QLineEdit(&window);
    QLineEdit *typing = new QLineEdit(&window);

    TypingWindow()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(first);
        layout->addWidget(typing);
        window.setWindowTitle(QStringLiteral("typing"));
    }
    // Returns false when the window does not become active or the field does not get the focus
    // within the bound. The wait for activation comes first, as a field has the focus only in an
    // active window.
    bool showAndType()
    {
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window, EventWaits::BoundMs))
            return false;
        // The second field is chosen, so a return that merely landed on the first one would fail
        // the test.
        typing->setFocus();
        return QTest::qWaitFor([this] { return typing->hasFocus(); }, EventWaits::BoundMs);
    }
};

} // namespace

// Every dialog and box of the shell, closed from the keyboard, gives the keyboard back to the
// window the user typed in, to the field that had it: on X11 also without a window manager,
// where X itself gives it to nobody.
class KeyboardBackTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void backWhereTheUserTyped_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::newRow("open dialog, cancelled") << "open";
        QTest::newRow("save dialog, cancelled") << "save";
        QTest::newRow("message box, Enter") << "message";
        QTest::newRow("yes/no question, Escape") << "question";
        QTest::newRow("modal About box, Enter") << "modal about";
        QTest::newRow("About window, Escape") << "about window";
        QTest::newRow("print dialog, cancelled") << "print";
    }
    void backWhereTheUserTyped()
    {
        QFETCH(QString, dialog);
        TypingWindow owner;
        QVERIFY(owner.showAndType());

        if (dialog == QLatin1String("open") || dialog == QLatin1String("save")) {
            // The driver has to outlive the blocking call below: it is the timer that looks for
            // the dialog, and destroying it ends the search.
            const auto driver = whenDialogShows<QFileDialog>([](QFileDialog *shown) {
                QTest::keyClick(shown, Qt::Key_Escape);
            });
            QtFileDialogs dialogs(&owner.window);
            const auto chosen = dialog == QLatin1String("open") ? dialogs.openFileName("*.YOMIRA")
                                                                : dialogs.saveFileName("*.YOMIRA");
            QCOMPARE(chosen, std::nullopt);
        } else if (dialog == QLatin1String("message") || dialog == QLatin1String("question")) {
            const bool question = dialog == QLatin1String("question");
            const auto driver = whenDialogShows<QMessageBox>([question](QMessageBox *shown) {
                QTest::keyClick(shown, question ? Qt::Key_Escape : Qt::Key_Return);
            });
            QtMessageBoxes boxes(&owner.window);
            QCOMPARE(boxes.show("Manager", "ERROR!#4", MessageBoxes::Icon::None,
                                question ? MessageBoxes::Buttons::YesNo : MessageBoxes::Buttons::Ok),
                     question ? MessageBoxes::Answer::No : MessageBoxes::Answer::Ok);
        } else if (dialog == QLatin1String("modal about")) {
            const auto driver = whenDialogShows<QMessageBox>([](QMessageBox *shown) {
                QTest::keyClick(shown, Qt::Key_Return);
            });
            QtAboutBox("关于 Autovela", "<p>光盘菜单</p>", &owner.window).showAbout();
        } else if (dialog == QLatin1String("about window")) {
            // No driver here: it looks for the active modal widget, and this box is not modal, so
            // the test itself waits and presses the key.
            AboutWindow about("关于 YomiraEdit", "<p>词库编辑器</p>", &owner.window);
            about.showAbout();
            // It takes the keyboard when it shows, also without a window manager.
            QTRY_VERIFY(about.box() && QApplication::activeWindow() == about.box());
            if (onX11())
                QTRY_COMPARE(x11KeyboardWindow(), xcb_window_t(about.box()->winId()));
            QTest::keyClick(about.box(), Qt::Key_Escape);
            QTRY_VERIFY(!about.box());
        } else {
            const auto driver = whenDialogShows<QPrintDialog>([](QPrintDialog *shown) {
                QTest::keyClick(shown, Qt::Key_Escape);
            });
            QCOMPARE(QtTextPrinter(&owner.window).printText("text"), TextPrinter::Outcome::Cancelled);
        }

        // Polled, because the window system may hand activation back through events that arrive
        // after the dialog has closed.
        QTRY_COMPARE(QApplication::activeWindow(), &owner.window);
        QTRY_COMPARE(QApplication::focusWidget(), owner.typing);
        if (onX11())
            QTRY_COMPARE(x11KeyboardWindow(), xcb_window_t(owner.window.winId()));
    }

    // A window that is hidden (to the tray, say) when its box closes stays hidden.
    void hiddenWindowStaysHidden()
    {
        TypingWindow owner;
        QVERIFY(owner.showAndType());
        const auto driver = whenDialogShows<QMessageBox>([&owner](QMessageBox *shown) {
            // Hidden before the key is pressed, so the box closes while its owner is already
            // hidden.
            owner.window.hide();
            QTest::keyClick(shown, Qt::Key_Return);
        });
        QtMessageBoxes(&owner.window).show("Yomira", "text", MessageBoxes::Icon::Warning, MessageBoxes::Buttons::Ok);
        QVERIFY(!owner.window.isVisible());
    }
};

YOMIRA_TEST(KeyboardBackTest)
#include "tst_KeyboardBack.moc"
