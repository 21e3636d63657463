/*
 * Runs menu entries against a small installation in a temporary folder and checks what comes of
 * them. ActionForEntry is first tested alone, as the step that turns a file name into a kind of
 * action and a path. EntryRunner then carries entries out through fakes for message boxes,
 * programs, addresses and the restart, and the tests read what those fakes recorded. Edition keys
 * are real INI files below the user's configuration folder, so they are removed before each test
 * and once more at the end.
 */
#include "EditionKeys.h"
#include "EntryAction.h"
#include "EntryRunner.h"
#include "FakeMessageBoxes.h"
#include "FakeProgramStarter.h"
#include "FakeUrlOpener.h"
#include "LauncherFakes.h"
#include "TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

// QVariant has to know both enums before they can be columns of a data table and be read back with
// QFETCH.
Q_DECLARE_METATYPE(EntryAction::Kind)
Q_DECLARE_METATYPE(MessageBoxes::Answer)

namespace {

// An installation with an installer program, a page, and a program beside (outside) it.
class Disc
{
public:
    // The folders come first because QFile does not create missing parents. The installation sits
    // one level down, in "disc", so that a path climbing out of it still lands inside the
    // temporary folder.
    Disc()
    {
        QDir(m_top.path()).mkpath(QStringLiteral("disc/Setup/QA"));
        QDir(m_top.path()).mkpath(QStringLiteral("disc/help"));
        write(QStringLiteral("disc/Setup/QA/Setup"), true);
        write(QStringLiteral("disc/help/index.htm"), false);
        // This one exists and is executable. The row "a path outside" therefore gets NotFound for
        // where the file lies, not because it is missing.
        write(QStringLiteral("outside"), true);
    }
    // Ends in a slash, so the tests append relative paths to it directly.
    QString root() const { return m_top.filePath(QStringLiteral("disc")) + QLatin1Char('/'); }

private:
    void write(const QString &name, bool executable)
    {
        QFile file(m_top.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
        file.close();
        // Both files of the installation hold the same bytes, so contents cannot tell the program
        // from the document. What differs is this permission bit and the name.
        if (executable)
            file.setPermissions(file.permissions() | QFileDevice::ExeUser);
    }
    // Deletes the whole tree when the Disc goes, so a Disc has to outlive the runner that works on
    // it.
    QTemporaryDir m_top;
};

class OpenerThatFails : public UrlOpener
{
public:
    bool openUrl(const QString &) override { return false; }
};

// The INI file that holds the key of one edition. For "QA" the name ends in "Varenta QA2004.ini",
// as registerTwiceGivesOneKey expects.
QString editionKeyFile(const QString &code)
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Orvane/")
        + EditionKeys::ApplicationName(code) + QStringLiteral(".ini");
}

// Names of the key files without their folder. A folder that does not exist gives an empty list,
// which is the state after removeEditionKeys.
QStringList editionKeyFiles()
{
    const QDir folder(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Orvane"));
    return folder.entryList(QDir::Files);
}

// Takes the folder with all its contents, not just the keys these tests wrote. Nothing happens if
// it is not there.
void removeEditionKeys()
{
    QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Orvane"))
        .removeRecursively();
}

} // namespace

// What a menu entry's FILENAME does: programs, documents, command words and what goes wrong.
class EntryRunnerTest : public QObject
{
    Q_OBJECT

    FakeMessageBoxes boxes;
    // The runners work on these very objects, not on copies: programStartsOrSaysWhyNot switches
    // succeeds off after building its runner and expects the next entry to fail.
    FakeProgramStarter programs;
    FakeUrlOpener urls;
    FakeMachineRestart restart;

private Q_SLOTS:
    // Qt Test calls this before each test function and again before each data row. Without the
    // fresh fakes, boxes and requests from one row would be counted in the next.
    void init()
    {
        boxes = FakeMessageBoxes();
        programs = FakeProgramStarter();
        urls = FakeUrlOpener();
        restart = FakeMachineRestart();
        removeEditionKeys();
    }

    // The path column is filled for missing files too, since the action still has to carry a path
    // that can be named to the user. It is empty for command words and for entries that do
    // nothing.
    void actionForFilename_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<EntryAction::Kind>("kind");
        QTest::addColumn<QString>("path"); // below the installation
        using Kind = EntryAction::Kind;
        // Backslashes count as folder separators, so this names the same file as the next three
        // rows.
        QTest::newRow("program, backslashes") << "Setup\\QA\\Setup" << Kind::StartProgram << "Setup/QA/Setup";
        QTest::newRow("program, ./ and slashes") << "./Setup/QA/Setup" << Kind::StartProgram << "Setup/QA/Setup";
        QTest::newRow("leading backslash") << "\\Setup\\QA\\Setup" << Kind::StartProgram << "Setup/QA/Setup";
        // Not an absolute path of the machine: the leading slash is dropped and the rest is looked
        // up below the root.
        QTest::newRow("leading slash: below the installation") << "/Setup/QA/Setup" << Kind::StartProgram
                                                               << "Setup/QA/Setup";
        QTest::newRow("document") << "help\\index.htm" << Kind::OpenFile << "help/index.htm";
        QTest::newRow("missing") << "Setup\\QB\\Setup" << Kind::NotFound << "Setup/QB/Setup";
        QTest::newRow("a path outside") << "..\\outside" << Kind::NotFound << "../outside";
        QTest::newRow("Restart") << "Restart" << Kind::Restart << "";
        // Command words match in any mix of capitals, but the whole text has to match: "Reg " with
        // its blank, further down, is not a command.
        QTest::newRow("rEsTaRt") << "rEsTaRt" << Kind::Restart << "";
        QTest::newRow("Reg") << "Reg" << Kind::Register << "";
        QTest::newRow("REG") << "REG" << Kind::Register << "";
        QTest::newRow("unreg") << "unreg" << Kind::Unregister << "";
        QTest::newRow("\"Reg \" is no command") << "Reg " << Kind::Nothing << "";
        // The installation does have a folder called Setup, yet the result is Nothing and not
        // NotFound. Without a separator the text is not taken as a path at all.
        QTest::newRow("a name without a folder is no file") << "Setup" << Kind::Nothing << "";
        QTest::newRow("empty") << "" << Kind::Nothing << "";
    }
    void actionForFilename()
    {
        QFETCH(QString, file);
        QFETCH(EntryAction::Kind, kind);
        QFETCH(QString, path);
        const Disc disc;
        const EntryAction action = ActionForEntry(disc.root(), file);
        QCOMPARE(action.kind, kind);
        // Both sides are cleaned before comparing, so "./" and ".." do not matter. For
        // "../outside" the expected path becomes the file next to "disc" in the temporary folder.
        if (path.isEmpty())
            QVERIFY(action.path.isEmpty());
        else
            QCOMPARE(QDir::cleanPath(action.path), QDir::cleanPath(QFileInfo(disc.root() + path).absoluteFilePath()));
    }

    // The same entry is run twice, first with a starter that succeeds and then with one that
    // fails, so the single box at the end belongs to the second run.
    void programStartsOrSaysWhyNot()
    {
        const Disc disc;
        EntryRunner runner(disc.root(), QStringLiteral("Autovela"), boxes, programs, urls, restart);
        runner.RunEntry(QStringLiteral("Setup\\QA\\Setup"), QStringLiteral("QA"));
        QCOMPARE(programs.started, QStringList{QFileInfo(disc.root() + QStringLiteral("Setup/QA/Setup")).canonicalFilePath()});
        QVERIFY(boxes.shown.isEmpty());

        programs.succeeds = false;
        runner.RunEntry(QStringLiteral("Setup\\QA\\Setup"), QStringLiteral("QA"));
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.shown.at(0).title, QStringLiteral("Autovela"));
        // The entry was written with backslashes; the message names the path with slashes.
        QVERIFY(boxes.shown.at(0).text.contains(QStringLiteral("Setup/QA/Setup")));
    }

    void documentOpensWithTheDesktop()
    {
        const Disc disc;
        EntryRunner runner(disc.root(), QStringLiteral("Autovela"), boxes, programs, urls, restart);
        runner.RunEntry(QStringLiteral("./help/index.htm"), QString());
        QCOMPARE(urls.opened.size(), 1);
        // The opener is handed an address, so it is turned back into a local path before
        // comparing. That way escaped characters in the temporary folder's name make no
        // difference.
        QCOMPARE(QUrl(urls.opened.at(0)).toLocalFile(),
                 QFileInfo(disc.root() + QStringLiteral("help/index.htm")).canonicalFilePath());
        QVERIFY(programs.started.isEmpty());

        // The second runner shares the boxes with the first. The first opening showed none, so the
        // count of one below comes from the failure.
        OpenerThatFails failing;
        EntryRunner failingRunner(disc.root(), QStringLiteral("Autovela"), boxes, programs, failing, restart);
        failingRunner.RunEntry(QStringLiteral("./help/index.htm"), QString());
        QCOMPARE(boxes.shown.size(), 1);
        QVERIFY(boxes.shown.at(0).text.contains(QStringLiteral("help/index.htm")));
    }

    void missingEntryIsNamed()
    {
        const Disc disc;
        EntryRunner runner(disc.root(), QStringLiteral("Autovela"), boxes, programs, urls, restart);
        runner.RunEntry(QStringLiteral("\\Setup\\QB\\Setup.exe"), QString());
        QCOMPARE(boxes.shown.size(), 1);
        // The root already ends in a slash, so "Setup" follows the placeholder directly. The
        // leading backslash of the entry must not show up as a second slash.
        QCOMPARE(boxes.shown.at(0).text, QStringLiteral("找不到“%1Setup/QB/Setup.exe”。").arg(disc.root()));
        QVERIFY(programs.started.isEmpty() && urls.opened.isEmpty());
    }

    // Two inputs decide the outcome: the user's answer and whether the machine accepts the
    // request. In the Cancel row the request would be accepted, so its count of 0 is due to the
    // answer alone. In the refused row the request is made once and a second box gives the reason.
    void restartQuestion_data()
    {
        QTest::addColumn<MessageBoxes::Answer>("answer");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("requests");
        QTest::addColumn<QStringList>("boxTexts");
        const QString question = QStringLiteral("Restart Computer");
        QTest::newRow("OK") << MessageBoxes::Answer::Ok << true << 1 << QStringList{question};
        QTest::newRow("Cancel") << MessageBoxes::Answer::Cancel << true << 0 << QStringList{question};
        QTest::newRow("refused") << MessageBoxes::Answer::Ok << false << 1
                                 << QStringList{question, QStringLiteral("The computer was not restarted.\n\n"
                                                                          "Interactive authentication required.")};
    }
    void restartQuestion()
    {
        QFETCH(MessageBoxes::Answer, answer);
        QFETCH(bool, accepted);
        QFETCH(int, requests);
        QFETCH(QStringList, boxTexts);
        const Disc disc;
        restart.accepts = accepted;
        // The answer has to be queued before the entry runs, because the question is asked during
        // RunEntry.
        boxes.answers.enqueue(answer);
        EntryRunner runner(disc.root(), QStringLiteral("Autovela"), boxes, programs, urls, restart);
        runner.RunEntry(QStringLiteral("RESTART"), QString());
        QCOMPARE(restart.requests, requests);
        QStringList texts;
        for (const FakeMessageBoxes::Box &box : boxes.shown)
            texts << box.text;
        // This comparison also guards the next line: each row expects at least one box, so an
        // empty list fails here before at(0) is reached.
        QCOMPARE(texts, boxTexts);
        QCOMPARE(boxes.shown.at(0).buttons, MessageBoxes::Buttons::OkCancel);
    }

    void registerTwiceGivesOneKey()
    {
        const Disc disc;
        EntryRunner runner(disc.root(), QStringLiteral("Autovela"), boxes, programs, urls, restart);
        runner.RunEntry(QStringLiteral("Reg"), QStringLiteral("QA"));
        runner.RunEntry(QStringLiteral("reg"), QStringLiteral("QA"));
        QCOMPARE(editionKeyFiles(), QStringList{QStringLiteral("Varenta QA2004.ini")});
        QSettings key(editionKeyFile(QStringLiteral("QA")), QSettings::IniFormat);
        // The list of keys is checked as well as the value, because a missing Path would also read
        // back as an empty string.
        QCOMPARE(key.allKeys(), QStringList{QStringLiteral("Path")});
        QCOMPARE(key.value(QStringLiteral("Path")).toString(), QString());

        // Path was the key's sole value, so removing it removes the file too. The QSettings object
        // above is still alive, but it was only read from and writes nothing back.
        runner.RunEntry(QStringLiteral("UnReg"), QStringLiteral("QA"));
        QVERIFY(editionKeyFiles().isEmpty());
    }

    void unregisterKeepsWhatElseTheKeyHolds()
    {
        EditionKeys::Register(QStringLiteral("QB"));
        {
            // The inner block ends this object's life before Unregister runs, and its destructor
            // writes the added value to disk.
            QSettings key(editionKeyFile(QStringLiteral("QB")), QSettings::IniFormat);
            key.setValue(QStringLiteral("Installed"), QStringLiteral("yes"));
        }
        EditionKeys::Unregister(QStringLiteral("QB"));
        QSettings key(editionKeyFile(QStringLiteral("QB")), QSettings::IniFormat);
        QCOMPARE(key.allKeys(), QStringList{QStringLiteral("Installed")});
    }

    void unregisterOfAMissingKeyChangesNothing()
    {
        EditionKeys::Register(QStringLiteral("QC"));
        EditionKeys::Unregister(QStringLiteral("QA"));
        QCOMPARE(editionKeyFiles(), QStringList{QStringLiteral("Varenta QC2004.ini")});
    }

    void otherEditionCodesNameNoKey_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("empty") << "";
        QTest::newRow("Q (an LF-ended line read the old way)") << "Q";
        QTest::newRow("lower case") << "qa";
        QTest::newRow("QD") << "QD";
    }
    // QA is registered beforehand, so an unregister that took "qa" for QA would empty the list,
    // and a key made for one of these codes and left behind would lengthen it.
    void otherEditionCodesNameNoKey()
    {
        QFETCH(QString, code);
        EditionKeys::Register(QStringLiteral("QA"));
        const Disc disc;
        EntryRunner runner(disc.root(), QStringLiteral("Autovela"), boxes, programs, urls, restart);
        runner.RunEntry(QStringLiteral("Reg"), code);
        runner.RunEntry(QStringLiteral("UnReg"), code);
        QCOMPARE(editionKeyFiles(), QStringList{QStringLiteral("Varenta QA2004.ini")});
    }

    // init cleans up before a test but not after the last one, whose key files would otherwise
    // stay in the configuration folder.
    void cleanupTestCase() { removeEditionKeys(); }
};

YOMIRA_TEST(EntryRunnerTest)
#include "tst_EntryRunner.moc"
