#include "InstalledPrograms.h"
#include "TestRegistry.h"
#include "VoiceCheckExit.h"
#include "X11Desktop.h"

#include <QProcess>
#include <QTest>

// A second start of a program that runs once per user (and installation) brings the running
// one's window to the front, with the keyboard, and ends: one drill bar drills and writes the
// notebook, one voice check and one launcher menu show, never one stacked on another. A second
// voice check ends with a code of its own: it has looked for no voice. (The dictionary
// program's main window, which hides in more ways, has a test of its own.)
class ProgramSecondStartTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY2(X11Desktop().connected(), "no X display: run under xvfb-run"); }

    void windowComesToTheFront_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QByteArray>("title"); // empty: the program's largest window
        QTest::addColumn<bool>("underOpenbox");
        QTest::addColumn<int>("handedOverCode");
        const struct {
            const char *name;
            const char *program;
            QByteArray title;
            int handedOverCode;
        } programs[] = {
            {"drill", "REKALLO/REKALLO", "NVQX REKALLO 2004", 0},
            {"voice check", "speech/voicecheck", "日语语音检查", VoiceCheckExit::AlreadyOpen},
            {"launcher", "Autovela", QByteArray(), 0},
        };
        for (const auto &program : programs) {
            for (const bool openbox : {false, true}) {
                const QByteArray row = QByteArray(program.name) + (openbox ? ", openbox" : ", no window manager");
                QTest::newRow(row.constData())
                    << QString(program.program) << program.title << openbox << program.handedOverCode;
            }
        }
    }
    void windowComesToTheFront()
    {
        QFETCH(QString, program);
        QFETCH(QByteArray, title);
        QFETCH(bool, underOpenbox);
        QFETCH(int, handedOverCode);
        X11Desktop desktop;
        Openbox openbox;
        if (underOpenbox)
            QVERIFY(openbox.start(desktop));
        InstalledPrograms installation;
        QVERIFY(installation.make({program}));
        QProcess first;
        installation.start(first, program);
        xcb_window_t window = XCB_WINDOW_NONE;
        QTRY_VERIFY_WITH_TIMEOUT((window = desktop.windowOf(first.processId(), title)) != XCB_WINDOW_NONE
                                     && desktop.isViewable(window),
                                 60000);
        const xcb_window_t other = desktop.coverWithOtherWindow();
        QVERIFY(desktop.hasKeyboard(other));

        QProcess second;
        installation.start(second, program);
        QVERIFY(second.waitForFinished(EventWaits::BoundMs));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), handedOverCode);
        QTRY_VERIFY_WITH_TIMEOUT(desktop.isViewable(window) && desktop.hasKeyboard(window), 20000);
        QVERIFY(desktop.isAbove(window, other));
        QCOMPARE(first.state(), QProcess::Running);
        InstalledPrograms::end(first);
    }
};

YOMIRA_TEST(ProgramSecondStartTest)
#include "tst_ProgramSecondStarts.moc"
