#include "EditorFixture.h"
#include "EditorPlacement.h"
#include "EditorProgram.h"
#include "EditorWindow.h"
#include "TestRegistry.h"
#include "X11Keyboard.h"

#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Editor windows where no window manager runs: opened one after another (from the
// launcher, the manager's 编辑, the dictionary's menu) they stand off each other instead of
// one exactly over the other, by where the others are now; started, an editor has the
// keyboard, as a program the user has just started does.
class EditorWindowsX11Test : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void newEditorsOpenOffTheOthers()
    {
        QTemporaryDir folder;
        std::vector<std::unique_ptr<EditorWindow>> editors;
        const auto open = [&] {
            editors.push_back(std::make_unique<EditorWindow>(folder.path() + QStringLiteral("/")));
            editors.back()->show();
            return QTest::qWaitForWindowExposed(editors.back().get(), EventWaits::BoundMs);
        };
        for (int i = 0; i < 3; ++i)
            QVERIFY(open());
        const QRect available = editors.front()->screen()->availableGeometry();
        const QPoint centre = EditorPlacement::centred(editors.front()->frameGeometry().size(), available);
        const QPoint step(EditorPlacement::Step, EditorPlacement::Step);
        QCOMPARE(editors[0]->frameGeometry().topLeft(), centre);
        QCOMPARE(editors[1]->frameGeometry().topLeft(), centre + step);
        QCOMPARE(editors[2]->frameGeometry().topLeft(), centre + 2 * step);

        // The user moves the first away: the centre is free again.
        editors[0]->move(10, 10);
        QTRY_COMPARE(editors[0]->frameGeometry().topLeft(), QPoint(10, 10));
        QVERIFY(open());
        QCOMPARE(editors[3]->frameGeometry().topLeft(), centre);
    }

    void startsWithTheKeyboard()
    {
        const EditorFixture::Installation installation;
        EditorProgram program(installation.programFolder(), std::make_unique<FakeFileDialogs>());
        program.start({QStringLiteral("yomiraedit")});
        QTRY_COMPARE(x11KeyboardWindow(), xcb_window_t(program.window()->winId()));
        QTRY_VERIFY(program.window()->isActiveWindow());
    }
};

YOMIRA_TEST(EditorWindowsX11Test)
#include "tst_EditorWindowsX11.moc"
