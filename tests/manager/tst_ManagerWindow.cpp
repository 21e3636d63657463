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

const Button AllButtons[] = {Button::Import, Button::Export, Button::Delete, Button::Edit, Button::Help, Button::Exit};

// Where Tab goes from `widget`.
QWidget *nextTabStop(QWidget *widget)
{
    QWidget *next = widget->nextInFocusChain();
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
        Harness manager(installation);
        ManagerWindow &window = manager.window();
        QCOMPARE(window.size(), QSize(384, 171));
        QCOMPARE(window.minimumSize(), window.maximumSize());
        QVERIFY(window.windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(!(window.windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(window.fileList()->geometry(), QRect(0, 0, 297, 162));

        // The keyboard goes from the list down the six buttons; their faces are text in a
        // font that has the characters.
        const QStringList texts{"导入词库", "导出词库", "删除词库", "编辑词库", "帮助", "退出"};
        QWidget *previous = window.fileList();
        for (int i = 0; i < 6; ++i) {
            QPushButton *button = window.button(AllButtons[i]);
            QCOMPARE(button->text(), texts.at(i));
            QCOMPARE(button->geometry().left(), 298);
            QCOMPARE(nextTabStop(previous), button);
            for (const QChar c : texts.at(i))
                QVERIFY2(QFontMetrics(button->font()).inFont(c), qPrintable(QString(c)));
            previous = button;
        }
    }

    void iconInThreeSizes()
    {
        Installation installation;
        QVERIFY(QDir().mkpath(installation.programFolder() + "ui"));
        for (const char *size : {"16", "32", "48"})
            QVERIFY(QFile::copy(QStringLiteral(YOMIRA_INSTALL_DIR "/Shelvar/ui/Manager-%1.png").arg(size),
                                installation.programFolder() + QStringLiteral("ui/Manager-%1.png").arg(size)));
        Harness manager(installation);
        QCOMPARE(manager.window().windowIcon().availableSizes(), (QList<QSize>{{16, 16}, {32, 32}, {48, 48}}));
    }

    void skinFromTheCopiedBitmaps()
    {
        Installation installation;
        QVERIFY(QDir().mkpath(installation.programFolder() + "ui"));
        for (const char *name : {"001.bmp", "002.bmp"})
            QVERIFY(QFile::copy(QStringLiteral(YOMIRA_INSTALL_DIR "/Shelvar/ui/") + QLatin1String(name),
                                installation.programFolder() + "ui/" + QLatin1String(name)));
        Harness manager(installation);
        const SkinConfiguration &skin = manager.window().skin();
        QCOMPARE(skin.Name, QStringLiteral("Dark Metal"));
        QVERIFY(!skin.Caption.isNull());
        QVERIFY(!skin.Borders.isNull());
        QCOMPARE(manager.window().palette().color(QPalette::Window), QColor(0xee, 0xee, 0xee));
    }

    void panelsCoverTheWindow_data()
    {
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
        QVERIFY(installation.make("out/a.yomira=B"));
        Harness manager(installation);
        QVERIFY(manager.select("a.yomira"));
        manager.dialogs.answer = installation.path("out/a.yomira");
        manager.click(which == Panel::ImportOverwrite ? Button::Import
                      : which == Panel::ExportOverwrite ? Button::Export : Button::Delete);
        QVERIFY(manager.shown(which));
        OverlayPanel *sheet = manager.window().panel(which);
        QVERIFY(sheet->geometry().contains(manager.window().fileList()->geometry()));
        for (Button button : AllButtons)
            QVERIFY(sheet->geometry().contains(manager.window().button(button)->geometry()));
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
        QCOMPARE(manager.dialogs.asked.size(), asked);
        QVERIFY(manager.starter.started.isEmpty());
        QVERIFY(manager.window().isVisible());

        manager.answer(which, false);
        QVERIFY(!manager.shown(which));
        QVERIFY(manager.window().fileList()->isEnabled());
        QVERIFY(manager.window().button(Button::Import)->isEnabled());
        QCOMPARE(installation.files(), (QStringList{"dict/a.yomira=A", "out/a.yomira=B"}));
    }

    void startUpListsTheFolder()
    {
        Installation installation;
        QVERIFY(QDir(installation.dict()).removeRecursively());
        {
            Harness manager(installation);
            QVERIFY(QFileInfo(installation.dict()).isDir()); // made for the first import
            QCOMPARE(manager.window().names(), QStringList());
        }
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
        const QRect second = list->visualItemRect(list->item(1));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, second.center());
        QCOMPARE(manager.starter.arguments.value(0), QStringList{installation.path("dict/b.yomira")});
    }

    void helpOpensItsPageInTheBrowser()
    {
        Installation installation(QStringLiteral("my files 词典"));
        Harness manager(installation);
        manager.click(Button::Help);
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
        QVERIFY(manager.window().isVisible());
        manager.click(Button::Exit);
        QVERIFY(!manager.window().isVisible());
    }

    void dictionaryFilterMatchesAnyLetterCase()
    {
        // The file dialog as both commands set it up, on the folder a user would browse.
        QTemporaryDir dir;
        for (const char *name : {"a.yomira", "B.YOMIRA", "c.Yomira", "d.txt", "e.yomira.bak"}) {
            QFile file(dir.filePath(QLatin1String(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QFileDialog dialog;
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        QtFileDialogs::configure(dialog, false, QStringLiteral("*.YOMIRA"));
        dialog.setDirectory(dir.path());
        auto *model = dialog.findChild<QFileSystemModel *>();
        QVERIFY(model);
        const auto listed = [&] {
            QStringList names;
            const QModelIndex folder = model->index(dir.path());
            for (int row = 0; row < model->rowCount(folder); ++row)
                names << model->index(row, 0, folder).data().toString();
            names.sort(Qt::CaseInsensitive);
            return names;
        };
        QTRY_COMPARE(listed(), (QStringList{"a.yomira", "B.YOMIRA", "c.Yomira"}));
    }
};

YOMIRA_TEST(ManagerWindowTest)
#include "tst_ManagerWindow.moc"
