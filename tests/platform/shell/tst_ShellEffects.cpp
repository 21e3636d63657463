/*
 * Runs the shell's outward actions for real and checks their traces: the bytes of a PDF, the name
 * a file dialog returns, a file written by a started script, an address caught by a handler, the
 * clipboard's text. Dialogs that block are answered by a driver created before the call and kept
 * alive until it returns. The https handler belongs to the whole process, so its test takes it
 * away again.
 */
#include "DesktopUrlOpener.h"
#include "DetachedProgramStarter.h"
#include "DialogDriver.h"
#include "QtClipboardAccess.h"
#include "QtFileDialogs.h"
#include "QtOwnTranslations.h"
#include "QtTextPrinter.h"
#include "TestRegistry.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <memory>

// Receiver for QDesktopServices, which calls a slot by name; that is why it must be a QObject with
// open declared as a slot.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public Q_SLOTS:
    void open(const QUrl &url) { urls << url; }
};

// The real outside effects, where they can run without a desktop: printing into a PDF
// file, the file dialogs driven from a timer, starting a program, the clipboard, and web
// addresses caught by a handler of the test.
class ShellEffectsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void printsPlainTextToPdf()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath("page.pdf");
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        QString text = "Lexora 2004\n";
        // The heading and 200 numbered lines are enough to run over several pages, so breaking the
        // text into pages is tested as well.
        for (int line = 0; line < 200; ++line)
            text += QString("第 %1 行 食べる たべる\n").arg(line);
        QVERIFY(QtTextPrinter::printOn(printer, text));
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("%PDF"));
        // A PDF's page tree gives its number of pages as /Count. The range leaves room for
        // different fonts: 201 lines on 4 to 7 pages is roughly 29 to 50 lines a page.
        QVERIFY(bytes.contains("/Count 4") || bytes.contains("/Count 5") || bytes.contains("/Count 6")
                || bytes.contains("/Count 7"));
    }

    void cancelledPrintDialogPrintsNothing()
    {
        const auto driver = whenDialogShows<QPrintDialog>([](QPrintDialog *dialog) { dialog->reject(); });
        QtTextPrinter printer;
        QCOMPARE(printer.printText("text"), TextPrinter::Outcome::Cancelled);
    }

    void fileDialogsAreSetUpAsTheCommandsNeed_data()
    {
        QTest::addColumn<bool>("save");
        QTest::addColumn<QString>("filter");
        QTest::newRow("save a page") << true << "*.TXT";
        QTest::newRow("open a notebook") << false << "*.NWB";
    }
    void fileDialogsAreSetUpAsTheCommandsNeed()
    {
        // Typing into a running dialog depends on its folder listing, which loads in a
        // thread of its own; the set-up is what decides the behaviour and is checked here.
        QFETCH(bool, save);
        QFETCH(QString, filter);
        QFileDialog dialog;
        QtFileDialogs::configure(dialog, save, filter);
        QCOMPARE(dialog.acceptMode(), save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        QCOMPARE(dialog.fileMode(), save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        QCOMPARE(dialog.nameFilters(), QStringList{filter});
        // Position 2 skips the star and the dot: *.TXT gives TXT.
        QCOMPARE(dialog.defaultSuffix(), filter.mid(2)); // added to a name typed without one
        QVERIFY(dialog.testOption(QFileDialog::DontConfirmOverwrite)); // the command asks itself
    }

    void typedNameGetsTheFiltersExtension_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("no extension") << "trial-notes" << "trial-notes.NWB";
        QTest::newRow("its extension") << "trial-notes.NWB" << "trial-notes.NWB";
        // A name that already has some extension is left alone, even when it is not the filter's.
        QTest::newRow("another extension") << "trial.notes" << "trial.notes";
    }
    void typedNameGetsTheFiltersExtension()
    {
        QFETCH(QString, typed);
        QFETCH(QString, chosen);
        QTemporaryDir dir;
        const auto driver = whenDialogShows<QFileDialog>([&](QFileDialog *dialog) {
            // The name as typed into the dialog's name field, then the Save button.
            dialog->setDirectory(dir.path());
            // Found by the object name Qt gives the field in its own file dialog; a native dialog
            // has no such child.
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            name->setText(typed);
            // QFileDialog makes accept() protected, while QDialog has it public. The call is
            // virtual, so QFileDialog's own version still runs.
            static_cast<QDialog *>(dialog)->accept();
        });
        QtFileDialogs dialogs;
        QCOMPARE(dialogs.saveFileName("*.NWB"), std::optional<QString>(dir.filePath(chosen)));
    }

    void qtsOwnDialogsSpeakChinese()
    {
        QVERIFY(InstallQtOwnTranslations(*QCoreApplication::instance(), QLocale(QLocale::Chinese, QLocale::China)));
        // The file dialog's own words, as it looks them up.
        QCOMPARE(QCoreApplication::translate("QFileDialog", "Cancel").isEmpty(), false);
        // translate() returns the source text when it finds no translation, so a different text
        // shows that a catalogue was loaded.
        QVERIFY(QCoreApplication::translate("QFileDialog", "&Save") != QLatin1String("&Save"));
        QVERIFY(QCoreApplication::translate("QPrintDialog", "Print") != QLatin1String("Print"));
    }

    void cancelledFileDialogGivesNothing()
    {
        const auto driver = whenDialogShows<QFileDialog>([](QFileDialog *dialog) { dialog->reject(); });
        QtFileDialogs dialogs;
        QCOMPARE(dialogs.openFileName("*.NWB"), std::nullopt);
    }

    void startsAProgramWithItsArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("noted");
        QTest::newRow("none") << QStringList() << QByteArray("0\n");
        // The manager hands the editor a file path: it arrives whole, no shell reads it.
        QTest::newRow("a path with blanks and quotes")
            << QStringList{"/home/user/my dicts/\"x\" $HOME;.yomira"}
            << QByteArray("1\n/home/user/my dicts/\"x\" $HOME;.yomira\n");
    }
    void startsAProgramWithItsArguments()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, noted);
        QTemporaryDir dir;
        const QString folder = dir.filePath("a folder");
        QVERIFY(QDir().mkpath(folder));
        const QString program = folder + "/tool";
        {
            // The inner block closes the file before it is run: Linux refuses to execute a file
            // that is still open for writing.
            QFile file(program);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Writes to noting and renames it to started when done, so the polling test sees
            // either no file or a complete one, never half the arguments.
            file.write("#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; } > \"$(pwd)/noting\"\n"
                       "mv \"$(pwd)/noting\" \"$(pwd)/started\"\n");
        }
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        DetachedProgramStarter starter;
        QVERIFY(starter.startProgram(program, arguments));
        // The script notes its arguments in its working folder: its own.
        const auto started = [&] {
            QFile file(folder + "/started");
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        // The program runs detached, so its note may come later. Until then started() is empty,
        // which equals no row: even without arguments the script notes 0 and a line end.
        QTRY_COMPARE(started(), noted);
    }

    void missingOrPlainFileDoesNotStart()
    {
        QTemporaryDir dir;
        QFile plain(dir.filePath("plain"));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        DetachedProgramStarter starter;
        // Three ways to fail: a path that does not exist, a file without the execute permission,
        // and a folder.
        QVERIFY(!starter.startProgram(dir.filePath("yomiraedit/yomiraedit")));
        QVERIFY(!starter.startProgram(dir.filePath("plain")));
        QVERIFY(!starter.startProgram(dir.path()));
    }

    void webAddressGoesToTheDesktop()
    {
        UrlRecorder recorder;
        // A handler for the scheme gets the address in place of the desktop, so no browser opens.
        QDesktopServices::setUrlHandler("https", &recorder, "open");
        DesktopUrlOpener opener;
        QVERIFY(opener.openUrl("https://example.test/update/"));
        QVERIFY(!opener.openUrl("no address"));
        QDesktopServices::unsetUrlHandler("https");
        QCOMPARE(recorder.urls, QList<QUrl>{QUrl("https://example.test/update/")});
    }

    void clipboardText()
    {
        QtClipboardAccess clipboard;
        clipboard.setText("かな");
        QCOMPARE(clipboard.text(), QString("かな"));
    }
};

YOMIRA_TEST(ShellEffectsTest)
#include "tst_ShellEffects.moc"
