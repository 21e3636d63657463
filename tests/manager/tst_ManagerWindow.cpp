#include "ManagerFixture.h"
#include "QtFileDialogs.h"
#include "TestRegistry.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QTest>
#include <QUrl>

using namespace ManagerFixture;

namespace {

using Button = ManagerWindow::Button;
using Panel = ManagerView::Panel;

// The order matters: windowAsDesigned pairs entry i with the i-th text and expects Tab to visit
// the buttons in this order.
const Button AllButtons[] = {Button::Import, Button::Export, Button::Delete, Button::Edit, Button::Help, Button::Exit};

// Where Tab goes from `widget`.
QWidget *nextTabStop(QWidget *widget)
{
    // The focus chain is a ring, so the walk ends at the latest when it is back at the start; a
    // widget with no other tab stop around it gets itself returned.
    QWidget *next = widget->nextInFocusChain();
    // Only the policy bit is tested: Qt::ClickFocus (2) & Qt::TabFocus (1) is 0 and is passed
    // over, Qt::StrongFocus (11) & 1 is 1 and stops the walk. Whether a widget is enabled or
    // visible plays no part.
    while (next != widget && !(next->focusPolicy() & Qt::TabFocus))
        next = next->nextInFocusChain();
    return next;
}

} // namespace

// The window a user sees: its size and buttons, the panels that cover it, the list as the
// folder fills it, the double-click, help, exit and the skin.
class ManagerWindowTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void windowAsDesigned()
    {
        Installation installation;
        // Declared after the installation, so it is destroyed first and the window never outlives
        // the installation it was built on.
        Harness manager(installation);
        ManagerWindow &window = manager.window();
        QCOMPARE(window.size(), QSize(384, 171));
        // Equal limits are what keeps the user from resizing the window.
        QCOMPARE(window.minimumSize(), window.maximumSize());
        QVERIFY(window.windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(!(window.windowFlags() & Qt::WindowMaximizeButtonHint));
        // The list covers x 0 to 296; the buttons start at 298, which leaves one free column
        // between them.
        QCOMPARE(window.fileList()->geometry(), QRect(0, 0, 297, 162));

        // The keyboard goes from the list down the six buttons; their faces are text in a
        // font that has the characters.
        const QStringList texts{"导入词库", "导出词库", "删除词库", "编辑词库", "帮助", "退出"};
        QWidget *previous = window.fileList();
        // The bound has to match the length of both AllButtons and the texts.
        for (int i = 0; i < 6; ++i) {
            QPushButton *button = window.button(AllButtons[i]);
            QCOMPARE(button->text(), texts.at(i));
            QCOMPARE(button->geometry().left(), 298);
            // Compared with the stop after the previous widget, not with a fixed position, so one
            // stray tab stop between two buttons already fails here.
            QCOMPARE(nextTabStop(previous), button);
            for (const QChar c : texts.at(i))
                QVERIFY2(QFontMetrics(button->font()).inFont(c), qPrintable(QString(c)));
            previous = button;
        }
    }

    void iconInThreeSizes()
    {
        Installation installation;
        // QFile::copy does not create folders, so the target folder has to exist first. The name
        // is appended without a separator: programFolder() has to end in a slash.
        QVERIFY(QDir().mkpath(installation.programFolder() + "ui"));
        for (const char *size : {"16", "32", "48"})
            QVERIFY(QFile::copy(QStringLiteral(YOMIRA_INSTALL_DIR "/Shelvar/ui/Manager-%1.png").arg(size),
                                installation.programFolder() + QStringLiteral("ui/Manager-%1.png").arg(size)));
        Harness manager(installation);
        // The lists are compared in order, so the sizes must come out from small to large, with no
        // other size among them.
        QCOMPARE(manager.window().windowIcon().availableSizes(), (QList<QSize>{{16, 16}, {32, 32}, {48, 48}}));
    }

    void skinFromTheCopiedBitmaps()
    {
        Installation installation;
        QVERIFY(QDir().mkpath(installation.programFolder() + "ui"));
        for (const char *name : {"001.bmp", "002.bmp"})
            QVERIFY(QFile::copy(QStringLiteral(YOMIRA_INSTALL_DIR "/Shelvar/ui/") + QLatin1String(name),
                                installation.programFolder() + "ui/" + QLatin1String(name)));
        // Built only after the bitmaps are in place, so that they are there when the window
        // starts.
        Harness manager(installation);
        const SkinConfiguration &skin = manager.window().skin();
        QCOMPARE(skin.Name, QStringLiteral("Dark Metal"));
        QVERIFY(!skin.Caption.isNull());
        QVERIFY(!skin.Borders.isNull());
        QCOMPARE(manager.window().palette().color(QPalette::Window), QColor(0xee, 0xee, 0xee));
    }

    void panelsCoverTheWindow_data()
    {
        // The panel travels as an int, which QtTest can store without a registered metatype; the
        // test casts it back.
        QTest::addColumn<int>("panel");
        QTest::newRow("import overwrite") << int(Panel::ImportOverwrite);
        QTest::newRow("export overwrite") << int(Panel::ExportOverwrite);
        QTest::newRow("delete") << int(Panel::Delete);
    }
    void panelsCoverTheWindow()
    {
        QFETCH(int, panel);
        const Panel which = Panel(panel);
        Installation installation;
        QVERIFY(installation.make("dict/a.yomira=A"));
        // Same name as the listed file but other content: importing it and exporting over it both
        // meet an existing file, and the content tells later which one survived.
        QVERIFY(installation.make("out/a.yomira=B"));
        Harness manager(installation);
        QVERIFY(manager.select("a.yomira"));
        manager.dialogs.answer = installation.path("out/a.yomira");
        manager.click(which == Panel::ImportOverwrite ? Button::Import
                      : which == Panel::ExportOverwrite ? Button::Export : Button::Delete);
        QVERIFY(manager.shown(which));
        OverlayPanel *sheet = manager.window().panel(which);
        // geometry() is relative to the parent, so this comparison holds only while the panel, the
        // list and the buttons are measured from the same origin.
        QVERIFY(sheet->geometry().contains(manager.window().fileList()->geometry()));
        for (Button button : AllButtons)
            QVERIFY(sheet->geometry().contains(manager.window().button(button)->geometry()));
        // Import and export share one question; only deleting has its own.
        QCOMPARE(sheet->question(), which == Panel::Delete ? QStringLiteral("是否删除选中的词库？")
                                                           : QStringLiteral("词库已经存在，是否覆盖？"));
        QCOMPARE(sheet->yesButton()->text(), QStringLiteral("是"));
        QCOMPARE(sheet->noButton()->text(), QStringLiteral("否"));

        // Under the panel neither the mouse nor the keyboard reaches the list or the buttons.
        const int asked = manager.dialogs.asked.size();
        for (Button button : {Button::Import, Button::Export, Button::Edit, Button::Exit}) {
            manager.click(button);
            QVERIFY(!manager.window().button(button)->isEnabled());
        }
        QVERIFY(!manager.window().fileList()->isEnabled());
        // One trace for each kind of click: import and export would ask for a file, editing would
        // start the editor, exit would hide the window. The number of questions is compared with
        // the one before these clicks because raising the panel may itself have asked.
        QCOMPARE(manager.dialogs.asked.size(), asked);
        QVERIFY(manager.starter.started.isEmpty());
        QVERIFY(manager.window().isVisible());

        // Answering no has to undo the blocking as well as leave both files as they were.
        manager.answer(which, false);
        QVERIFY(!manager.shown(which));
        QVERIFY(manager.window().fileList()->isEnabled());
        QVERIFY(manager.window().button(Button::Import)->isEnabled());
        QCOMPARE(installation.files(), (QStringList{"dict/a.yomira=A", "out/a.yomira=B"}));
    }

    // Each panel answered from the keyboard alone, raised from the keyboard: it opens with
    // the keyboard (and its mark) on "否", Tab and Shift+Tab go round "是" and "否", Enter or
    // Space answers with the focused one, Escape answers "否"; then the keyboard is back on
    // the button that raised it.
    void panelsAnsweredByKeys_data()
    {
        QTest::addColumn<int>("panel");
        QTest::addColumn<QList<int>>("keys");
        // The expected state of all files after the keys, inside and outside the dictionary
        // folder, so a row also notices a change to the wrong file.
        QTest::addColumn<QStringList>("files");
        const int tab = Qt::Key_Tab, backtab = Qt::Key_Backtab, enter = Qt::Key_Return, space = Qt::Key_Space;
        const int del = int(Panel::Delete), import = int(Panel::ImportOverwrite), exp = int(Panel::ExportOverwrite);
        const QStringList untouched{"dict/a.yomira=A", "out/a.yomira=B"};
        QTest::newRow("delete: Escape keeps the file") << del << QList<int>{Qt::Key_Escape} << untouched;
        QTest::newRow("delete: Enter on 否 keeps") << del << QList<int>{enter} << untouched;
        QTest::newRow("delete: Space on 否 keeps") << del << QList<int>{space} << untouched;
        QTest::newRow("delete: Tab, Enter deletes") << del << QList<int>{tab, enter} << QStringList{"out/a.yomira=B"};
        // With two stops in the ring, going backwards from 否 reaches 是 just as Tab does.
        QTest::newRow("delete: Shift+Tab, Space deletes")
            << del << QList<int>{backtab, space} << QStringList{"out/a.yomira=B"};
        // 否, Tab to 是, Tab to 否, Enter: the answer is no. A focus that left the panel on the
        // second Tab would show here.
        QTest::newRow("delete: Tab twice comes round to 否") << del << QList<int>{tab, tab, enter} << untouched;
        QTest::newRow("delete: on 是, Escape still keeps") << del << QList<int>{tab, Qt::Key_Escape} << untouched;
        QTest::newRow("import: Escape keeps the listed file") << import << QList<int>{Qt::Key_Escape} << untouched;
        // The file from outside holds B and ends up in the dictionary folder; in the export rows A
        // goes the other way.
        QTest::newRow("import: Tab, Enter replaces it")
            << import << QList<int>{tab, enter} << QStringList{"dict/a.yomira=B", "out/a.yomira=B"};
        QTest::newRow("export: Escape keeps the file outside") << exp << QList<int>{Qt::Key_Escape} << untouched;
        QTest::newRow("export: Tab, Space replaces it")
            << exp << QList<int>{tab, space} << QStringList{"dict/a.yomira=A", "out/a.yomira=A"};
    }
    void panelsAnsweredByKeys()
    {
        QFETCH(int, panel);
        QFETCH(QList<int>, keys);
        QFETCH(QStringList, files);
        const Panel which = Panel(panel);
        Installation installation;
        QVERIFY(installation.make("dict/a.yomira=A"));
        QVERIFY(installation.make("out/a.yomira=B"));
        Harness manager(installation);
        manager.dialogs.answer = installation.path("out/a.yomira");
        ManagerWindow &window = manager.window();
        QApplication::setActiveWindow(&window);
        // Only an active window has a focus widget, so the keys below would have no receiver if
        // they were sent before activation.
        QVERIFY(QTest::qWaitForWindowActive(&window, EventWaits::BoundMs));

        // The name chosen in the list (the keyboard lands on its first name; Space selects
        // it), then Tab down to the command's button and Space.
        window.fileList()->setFocus();
        QTest::keyClick(window.fileList(), Qt::Key_Space);
        QCOMPARE(window.selectedName(), QStringLiteral("a.yomira"));
        const Button command = which == Panel::Delete ? Button::Delete
            : which == Panel::ImportOverwrite         ? Button::Import
                                                      : Button::Export;
        // Exit is the last button, so stopping there too ends the loop when the wanted button
        // cannot be reached; the comparison after it then reports the failure instead of the test
        // hanging.
        while (QApplication::focusWidget() != window.button(command) && QApplication::focusWidget() != window.button(Button::Exit))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), window.button(command));
        QTest::keyClick(window.button(command), Qt::Key_Space);
        QVERIFY(manager.shown(which));
        // Retried, since the focus may arrive only after further events have been handled.
        QTRY_VERIFY(window.panel(which)->noButton()->hasFocus());
        QVERIFY(window.testAttribute(Qt::WA_KeyboardFocusChange)); // its focus mark is drawn

        // The receiver is looked up anew for each key because Tab moves the focus: in {tab, enter}
        // the Enter must go to 是, not to 否.
        for (const int key : keys)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QVERIFY(!manager.shown(which));
        QCOMPARE(installation.files(), files);
        QVERIFY(manager.boxTexts().isEmpty());
        QTRY_COMPARE(QApplication::focusWidget(), window.button(command));
    }

    void startUpListsTheFolder()
    {
        Installation installation;
        QVERIFY(QDir(installation.dict()).removeRecursively());
        {
            // The inner scope ends the first window before the files are made, so the second
            // listing comes from a fresh start and not from a window noticing changes.
            Harness manager(installation);
            QVERIFY(QFileInfo(installation.dict()).isDir()); // made for the first import
            QCOMPARE(manager.window().names(), QStringList());
        }
        // Three suffix spellings that count and one that does not. The expected order ignores
        // case, with the dot ahead of the letters: .h, A, b.
        for (const char *fileLine : {"dict/b.YOMIRA=B", "dict/A.yomira=A", "dict/.h.yomira=H", "dict/c.txt=C"})
            QVERIFY(installation.make(QLatin1String(fileLine)));
        Harness manager(installation);
        // A hidden dictionary is listed too: the dictionary merges it like any other.
        QCOMPARE(manager.window().names(), (QStringList{".h.yomira", "A.yomira", "b.YOMIRA"}));
        QCOMPARE(manager.window().selectedName(), QString());
    }

    void doubleClickOpensInTheEditor()
    {
        Installation installation;
        QVERIFY(installation.make("dict/a.yomira=A"));
        QVERIFY(installation.make("dict/b.yomira=B"));
        Harness manager(installation);
        QListWidget *list = manager.window().fileList();
        // Row 1 is b.yomira. Using the second row shows that the name under the mouse is opened,
        // not simply the first one. The rectangle is in viewport coordinates, hence the viewport
        // as receiver of the clicks.
        const QRect second = list->visualItemRect(list->item(1));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, second.center());
        // value(0) yields an empty list when nothing was started, so the comparison fails instead
        // of reading past the end.
        QCOMPARE(manager.starter.arguments.value(0), QStringList{installation.path("dict/b.yomira")});
    }

    void helpOpensItsPageInTheBrowser()
    {
        // A space and non-ASCII characters in the path show whether the address is encoded
        // properly; strict parsing below rejects a bare space, which has to be written %20.
        Installation installation(QStringLiteral("my files 词典"));
        Harness manager(installation);
        manager.click(Button::Help);
        // A failed QCOMPARE leaves the function, so first() below is not reached with an empty
        // list.
        QCOMPARE(manager.urls.opened.size(), 1);
        const QUrl url(manager.urls.opened.first(), QUrl::StrictMode);
        QVERIFY(url.isValid());
        QVERIFY(url.isLocalFile());
        QCOMPARE(url.toLocalFile(), QDir::cleanPath(installation.root() + "Shelvar/HELP/INDEX.HTM"));
        QVERIFY(manager.boxes.shown.isEmpty());
    }

    // Without a program for the page, known at once or only after the desktop took it: a box
    // names the page, as the user would find it.
    void helpThatDoesNotOpenIsSaidInABox_data()
    {
        QTest::addColumn<bool>("later");
        QTest::newRow("at once") << false;
        QTest::newRow("later") << true;
    }
    void helpThatDoesNotOpenIsSaidInABox()
    {
        QFETCH(bool, later);
        Installation installation(QStringLiteral("my files 词典"));
        Harness manager(installation);
        (later ? manager.urls.givesUpLater : manager.urls.refusesAtOnce) = true;
        manager.click(Button::Help);
        // Checked right after the click: a refusal at once has already shown its box, a later one
        // must not have shown any yet. The retried check after it then waits for the late box and
        // accepts the early one unchanged.
        QCOMPARE(manager.boxes.shown.size(), later ? 0 : 1);
        QTRY_COMPARE(manager.boxes.shown.size(), 1);
        const FakeMessageBoxes::Box &box = manager.boxes.shown.first();
        QCOMPARE(box.title, manager.window().windowTitle());
        QCOMPARE(box.text, "无法打开“" + QDir::cleanPath(installation.root() + "Shelvar/HELP/INDEX.HTM")
                               + "”：没有可以打开它的程序。");
        QCOMPARE(box.buttons, MessageBoxes::Buttons::Ok);
    }

    void exitClosesTheWindow()
    {
        Installation installation;
        Harness manager(installation);
        // Without this, a window that never appeared would pass the check after the click.
        QVERIFY(manager.window().isVisible());
        manager.click(Button::Exit);
        QVERIFY(!manager.window().isVisible());
    }

    void dictionaryFilterMatchesAnyLetterCase()
    {
        // The file dialog as both commands set it up, on the folder a user would browse.
        QTemporaryDir dir;
        // The last name contains the suffix without ending in it, so the filter has to match the
        // whole name.
        for (const char *name : {"a.yomira", "B.YOMIRA", "c.Yomira", "d.txt", "e.yomira.bak"}) {
            QFile file(dir.filePath(QLatin1String(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QFileDialog dialog;
        // The native dialog has no Qt file model to look into. Set before the other properties, so
        // that they apply to Qt's own dialog.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        QtFileDialogs::configure(dialog, false, QStringLiteral("*.YOMIRA"));
        dialog.setDirectory(dir.path());
        auto *model = dialog.findChild<QFileSystemModel *>();
        QVERIFY(model);
        // QFileSystemModel reads folders in a background thread, so the list fills gradually; the
        // retry calls this again, with a fresh index, until the names agree.
        const auto listed = [&] {
            QStringList names;
            const QModelIndex folder = model->index(dir.path());
            for (int row = 0; row < model->rowCount(folder); ++row)
                names << model->index(row, 0, folder).data().toString();
            // Makes the result independent of the model's own order. Ignoring case gives a, B, c,
            // whereas a plain sort would put B first.
            names.sort(Qt::CaseInsensitive);
            return names;
        };
        QTRY_COMPARE(listed(), (QStringList{"a.yomira", "B.YOMIRA", "c.Yomira"}));
    }
};

// The class with Q_OBJECT lives in a .cpp file, so its moc output has to be included after it.
YOMIRA_TEST(ManagerWindowTest)
#include "tst_ManagerWindow.moc"
