/*
 * Runs SetupSequence on small temporary installations, with a FakeStepRunner that starts nothing
 * and a FakeMessageBoxes that keeps the boxes shown. A test writes lang.ini, sets the exit codes
 * the fake steps end with, calls run() and then compares the steps asked for, the boxes and the
 * returned code. The installation and the fakes' answers must be in place before run(). The files
 * must really exist with the right permissions, since steps are refused by what is found on disk
 * before they reach the runner. The last test runs the sequence on a thread of its own, because it
 * could block there.
 */
#include "FakeMessageBoxes.h"
#include "FakeStepRunner.h"
#include "FolderFiles.h"
#include "SetupSequence.h"
#include "TestRegistry.h"
#include "VoiceCheckExit.h"

#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

// Lets the enum be a column of test data, which addColumn and QFETCH pass through Qt's metatype
// system. The macro has to stand outside the unnamed namespace below.
Q_DECLARE_METATYPE(MessageBoxes::Icon)

namespace {

// Never executed here, as FakeStepRunner runs nothing. The exit codes the tests see come from its
// exitCodes table, not from this "exit 0".
const QByteArray Script("#!/bin/sh\nexit 0\n");

// An installation with the voice check, three more steps, a text file, a link that leads
// out of it, and a program outside it.
bool makeInstallation(const QString &root, const QString &outside)
{
    // The chain stops at the first failure, so true means that everything is there. By its path,
    // steps/out lies inside the installation; only following the link shows that it leads to the
    // outside folder.
    return FolderFiles::write(root + "/speech/voicecheck", Script, true)
        && FolderFiles::write(root + "/steps/sound", Script, true)
        && FolderFiles::write(root + "/steps/other", Script, true)
        && FolderFiles::write(root + "/steps/lang", Script, true)
        && FolderFiles::write(root + "/steps/readme.txt", "Read me.\n")
        && FolderFiles::write(outside + "/tool", Script, true)
        && QFile::link(outside + "/tool", root + "/steps/out");
}

} // namespace

// The speech setup's run: which steps of lang.ini run, in which order, which are refused,
// what the user is told and what the setup ends with.
class SetupSequenceTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void run_data()
    {
        QTest::addColumn<QByteArray>("langIni"); // null: no lang.ini
        QTest::addColumn<QStringList>("ran");
        QTest::addColumn<QStringList>("named"); // what the one box names; empty: no box
        // 1 for any refused, failed or unstartable step, whatever code the step itself ended with;
        // 0 otherwise.
        QTest::addColumn<int>("exitCode");

        const QStringList none;
        QTest::newRow("shipped configuration")
            << QByteArray("[SETUP]\r\nSPCH=speech/voicecheck\r\n") << QStringList{"speech/voicecheck"} << none << 0;
        // Only SPCH has a default. SOUND and OTHER are absent as well and are passed over without
        // a box.
        QTest::newRow("only LANG: the default, then LANG")
            << QByteArray("[SETUP]\nLANG=steps/lang\n") << QStringList{"speech/voicecheck", "steps/lang"} << none << 0;
        QTest::newRow("all four in their order, not the file's")
            << QByteArray("[SETUP]\nLANG=steps/lang\nOTHER=steps/other\nSOUND=steps/sound\nSPCH=speech/voicecheck\n")
            << QStringList{"speech/voicecheck", "steps/sound", "steps/other", "steps/lang"} << none << 0;
        // A key that is present but empty is not a missing key: the default voice check must not
        // step in for it.
        QTest::newRow("empty SPCH runs nothing for that step")
            << QByteArray("[SETUP]\nSPCH=\nLANG=steps/lang\n") << QStringList{"steps/lang"} << none << 0;
        QTest::newRow("SPCH emptied by a comment")
            << QByteArray("[SETUP]\nSPCH=;none\n") << none << none << 0;
        // QByteArray("") is empty but not null, so run() does write a lang.ini, one of zero bytes.
        // QByteArray() would leave the file out.
        QTest::newRow("empty lang.ini: the default")
            << QByteArray("") << QStringList{"speech/voicecheck"} << none << 0;
        QTest::newRow("backslashes as in older files")
            << QByteArray("[SETUP]\nSPCH=steps\\sound\n") << QStringList{"steps/sound"} << none << 0;
        // The path leads to the tool that makeInstallation() puts beside the installation. It
        // exists and is executable, so its place is the only reason to refuse it.
        QTest::newRow("dot-dots that lead out are refused, the next step runs")
            << QByteArray("[SETUP]\nSPCH=../outside/tool\nLANG=steps/lang\n") << QStringList{"steps/lang"}
            << QStringList{"SPCH=../outside/tool（位于安装文件夹之外）"} << 1;
        QTest::newRow("link that leads out")
            << QByteArray("[SETUP]\nSOUND=steps/out\n") << QStringList{"speech/voicecheck"}
            << QStringList{"SOUND=steps/out（位于安装文件夹之外）"} << 1;
        QTest::newRow("file that is not a program")
            << QByteArray("[SETUP]\nSPCH=steps/readme.txt\n") << none
            << QStringList{"SPCH=steps/readme.txt", "不是可以运行的程序"} << 1;
        // Folders usually carry execute permission too, so a check of the permission bits alone
        // would let this one through.
        QTest::newRow("folder")
            << QByteArray("[SETUP]\nSPCH=steps\n") << none << QStringList{"SPCH=steps", "不是可以运行的程序"} << 1;
        QTest::newRow("missing file")
            << QByteArray("[SETUP]\nSPCH=speech/missing\n") << none << QStringList{"SPCH=speech/missing（在安装文件夹中找不到）"} << 1;
        // The whole value is taken as one file name. Split at the blank, it would run
        // speech/voicecheck, which exists.
        QTest::newRow("a name with an argument names no file")
            << QByteArray("[SETUP]\nSPCH=speech/voicecheck --quiet\n") << none
            << QStringList{"SPCH=speech/voicecheck --quiet"} << 1;
        QTest::newRow("every refused step in one box")
            << QByteArray("[SETUP]\nSPCH=steps/readme.txt\nSOUND=steps/sound\nOTHER=../outside/tool\nLANG=steps/none\n")
            << QStringList{"steps/sound"}
            << QStringList{"SPCH=steps/readme.txt", "OTHER=../outside/tool", "LANG=steps/none"} << 1;
        // The failing step stops nothing and shows no box; its 3 comes out as 1.
        QTest::newRow("step that ends with 3")
            << QByteArray("[SETUP]\nSOUND=steps/fails\nLANG=steps/lang\n")
            << QStringList{"speech/voicecheck", "steps/fails", "steps/lang"} << none << 1;
        // The step stands in both lists: FakeStepRunner notes a program before it answers that it
        // could not be started.
        QTest::newRow("step that cannot be started")
            << QByteArray("[SETUP]\nOTHER=steps/unstartable\nLANG=steps/lang\n")
            << QStringList{"speech/voicecheck", "steps/unstartable", "steps/lang"}
            << QStringList{"OTHER=steps/unstartable", "无法启动"} << 1;
    }
    void run()
    {
        QFETCH(QByteArray, langIni);
        QFETCH(QStringList, ran);
        QFETCH(QStringList, named);
        QFETCH(int, exitCode);

        QTemporaryDir dir;
        const QString root = dir.filePath("install");
        QVERIFY(makeInstallation(root, dir.filePath("outside")));
        // These two must be real executables inside the installation. Otherwise they would be
        // refused and the runner's prepared answers would never be used.
        QVERIFY(FolderFiles::write(root + "/steps/fails", Script, true));
        QVERIFY(FolderFiles::write(root + "/steps/unstartable", Script, true));
        if (!langIni.isNull())
            QVERIFY(FolderFiles::write(root + "/lang.ini", langIni));

        // Needs the folder to exist already: canonicalPath() gives an empty string for a missing
        // one, and the noted names would no longer be relative to the installation.
        FakeStepRunner runner(root);
        runner.exitCodes.insert("steps/fails", 3);
        runner.unstartable.insert("steps/unstartable");
        FakeMessageBoxes boxes;
        SetupSequence sequence(root + "/", runner, boxes, "Tonalis");

        QCOMPARE(sequence.run(), exitCode);
        QCOMPARE(runner.ran, ran);
        QCOMPARE(boxes.shown.size(), named.isEmpty() ? 0 : 1);
        if (named.isEmpty())
            return;
        const FakeMessageBoxes::Box &box = boxes.shown.first();
        QCOMPARE(box.title, QString("Tonalis"));
        QCOMPARE(box.icon, MessageBoxes::Icon::Warning);
        QCOMPARE(box.buttons, MessageBoxes::Buttons::Ok);
        for (const QString &part : named)
            QVERIFY2(box.text.contains(part), qPrintable(box.text));
        // A step that ran is not among those that did not.
        for (const QString &program : ran) {
            // In the box a refused step reads like "SOUND=steps/out（…", so the "=" and the bracket
            // keep a program from matching part of a longer name. The unstartable step is left out
            // because it is rightly in both places.
            if (!runner.unstartable.contains(program))
                QVERIFY2(!box.text.contains("=" + program + "（"), qPrintable(box.text));
        }
    }

    // A voice check that finds another one open brings that one forward and looks for no
    // voice: the setup does not take it for a found voice, says where to look, and goes on
    // with the next step. Another program that happens to end with the same code is not it.
    void anOpenVoiceCheckIsNoFoundVoice_data()
    {
        // The setup ends with 1 in every row, also where the box is mere information.
        QTest::addColumn<QByteArray>("langIni");
        QTest::addColumn<QString>("endsWithItsCode"); // the step that ends with AlreadyOpen
        QTest::addColumn<QStringList>("said");        // empty: no box
        QTest::addColumn<MessageBoxes::Icon>("icon");
        const QString open = "日语语音检查已经打开，这次没有再检查日语语音。请在已经打开的“日语语音检查”窗口中查看结果。";
        QTest::newRow("the voice check finds one open")
            << QByteArray("[SETUP]\nLANG=steps/lang\n") << "speech/voicecheck" << QStringList{open}
            << MessageBoxes::Icon::Information;
        // Both messages share one box, and the refused step raises its icon from Information to
        // Warning.
        QTest::newRow("and a step that is refused")
            << QByteArray("[SETUP]\nSOUND=steps/readme.txt\nLANG=steps/lang\n") << "speech/voicecheck"
            << QStringList{open, "以下安装步骤没有运行", "SOUND=steps/readme.txt"} << MessageBoxes::Icon::Warning;
        // SPCH names steps/sound here, so the code comes from a program that is not the voice
        // check. With no box expected, the test returns before it looks at the icon.
        QTest::newRow("another program ending with that code")
            << QByteArray("[SETUP]\nSPCH=steps/sound\nLANG=steps/lang\n") << "steps/sound" << QStringList()
            << MessageBoxes::Icon::Warning;
    }
    void anOpenVoiceCheckIsNoFoundVoice()
    {
        QFETCH(QByteArray, langIni);
        QFETCH(QString, endsWithItsCode);
        QFETCH(QStringList, said);
        QFETCH(MessageBoxes::Icon, icon);
        QTemporaryDir dir;
        const QString root = dir.filePath("install");
        QVERIFY(makeInstallation(root, dir.filePath("outside")));
        QVERIFY(FolderFiles::write(root + "/lang.ini", langIni));
        FakeStepRunner runner(root);
        runner.exitCodes.insert(endsWithItsCode, VoiceCheckExit::AlreadyOpen);
        FakeMessageBoxes boxes;

        QCOMPARE(SetupSequence(root + "/", runner, boxes, "Tonalis").run(), 1);
        // LANG is the last step in the fixed order, so finding it here shows that the setup went
        // on after the special code.
        QCOMPARE(runner.ran.last(), QString("steps/lang"));
        QCOMPARE(boxes.shown.size(), said.isEmpty() ? 0 : 1);
        if (said.isEmpty())
            return;
        QCOMPARE(boxes.shown.first().icon, icon);
        for (const QString &part : said)
            QVERIFY2(boxes.shown.first().text.contains(part), qPrintable(boxes.shown.first().text));
    }

    // Without a readable lang.ini nothing runs, the user is told where it was looked for, and
    // no lang.ini is made. What is no regular file is not opened: a FIFO would wait for a
    // writer for good.
    void noConfiguration_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("missing") << "missing";
        QTest::newRow("a folder of that name") << "folder";
        QTest::newRow("a FIFO of that name") << "fifo";
    }
    void noConfiguration()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString root = dir.filePath("install");
        const QString langIni = root + "/lang.ini";
        QVERIFY(makeInstallation(root, dir.filePath("outside")));
        if (kind == "folder")
            QVERIFY(QDir().mkpath(langIni));
        // Mode 0600 lets the owner open the FIFO, so a careless open would wait and not fail for
        // lack of permission.
        if (kind == "fifo")
            QCOMPARE(mkfifo(QFile::encodeName(langIni).constData(), 0600), 0);
        // Taken after the folder or FIFO is made, so that only what the setup itself adds or
        // removes counts. The listing asks for system entries too, which covers the FIFO.
        const QStringList before = FolderFiles::listing(root);

        FakeStepRunner runner(root);
        FakeMessageBoxes boxes;
        // -1 means that run() has not returned yet. Two threads use the value, hence the atomic.
        std::atomic<int> exitCode{-1};
        // The thread uses root, runner and boxes by reference, so they must outlive it, and the
        // test leaves them alone until join().
        std::thread setup([&] { exitCode = SetupSequence(root + "/", runner, boxes, "Tonalis").run(); });
        const bool ended = QTest::qWaitFor([&] { return exitCode != -1; }, 20000);
        // With O_NONBLOCK the open fails at once when nobody is reading, so this cleanup cannot
        // hang in its turn.
        if (!ended) {
            // A reader blocked on the FIFO is let go by a writer that comes and goes.
            ::close(::open(QFile::encodeName(langIni).constData(), O_WRONLY | O_NONBLOCK));
        }
        // Must come before the checks: a failing QVERIFY returns from the test, and destroying a
        // thread that was not joined ends the whole program.
        setup.join();
        QVERIFY2(ended, "the setup waited on lang.ini");
        QCOMPARE(exitCode.load(), 1);
        QVERIFY(runner.ran.isEmpty());
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.shown.first().title, QString("Tonalis"));
        QCOMPARE(boxes.shown.first().text, "无法获得安装文件配置！\n" + root + "/lang.ini");
        QCOMPARE(FolderFiles::listing(root), before);
    }
};

YOMIRA_TEST(SetupSequenceTest)
#include "tst_SetupSequence.moc"
