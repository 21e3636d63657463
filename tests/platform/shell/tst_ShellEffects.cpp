#include "DesktopUrlOpener.h"
#include "DetachedProgramStarter.h"
#include "QtClipboardAccess.h"
#include "QtFileDialogs.h"
#include "QtTextPrinter.h"
#include "TestRegistry.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

namespace {

// Runs `act` on the modal dialog of type T as soon as it is shown.
template <typename T>
void whenDialogShows(std::function<void(T *)> act)
{
    auto *timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act] {
        if (auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            act(dialog);
        }
    });
    timer->start();
}

} // namespace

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
        for (int line = 0; line < 200; ++line)
            text += QString("第 %1 行 食べる たべる\n").arg(line);
        QVERIFY(QtTextPrinter::printOn(printer, text));
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("%PDF"));
        QVERIFY(bytes.contains("/Count 4") || bytes.contains("/Count 5") || bytes.contains("/Count 6")
                || bytes.contains("/Count 7"));
    }

    void cancelledPrintDialogPrintsNothing()
    {
        whenDialogShows<QPrintDialog>([](QPrintDialog *dialog) { dialog->reject(); });
        QtTextPrinter printer;
        QVERIFY(!printer.printText("text"));
    }

    void saveDialogGivesTheNameAsTyped_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("exists");
        QTest::newRow("no extension added") << "page" << false;
        QTest::newRow("existing file is not confirmed here") << "old.TXT" << true;
    }
    void saveDialogGivesTheNameAsTyped()
    {
        QFETCH(QString, name);
        QFETCH(bool, exists);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        if (exists) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QStringList filters;
        whenDialogShows<QFileDialog>([&](QFileDialog *dialog) {
            filters = dialog->nameFilters();
            dialog->setDirectory(dir.path());
            dialog->selectFile(name);
            static_cast<QDialog *>(dialog)->accept();
        });
        QtFileDialogs dialogs;
        QCOMPARE(dialogs.saveFileName("*.TXT"), std::optional<QString>(path));
        QCOMPARE(filters, QStringList{"*.TXT"});
    }

    void cancelledFileDialogGivesNothing()
    {
        whenDialogShows<QFileDialog>([](QFileDialog *dialog) { dialog->reject(); });
        QtFileDialogs dialogs;
        QCOMPARE(dialogs.openFileName("*.NWB"), std::nullopt);
    }

    void startsAProgramWithoutArguments()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath("a folder");
        QVERIFY(QDir().mkpath(folder));
        const QString program = folder + "/tool";
        {
            QFile file(program);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("#!/bin/sh\necho \"$#\" > \"$(pwd)/started\"\n");
        }
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        DetachedProgramStarter starter;
        QVERIFY(starter.startProgram(program));
        // The script notes its number of arguments in its working folder: its own.
        const auto noted = [&] {
            QFile started(folder + "/started");
            return started.open(QIODevice::ReadOnly) ? started.readAll() : QByteArray();
        };
        QTRY_COMPARE(noted(), QByteArray("0\n"));
    }

    void missingOrPlainFileDoesNotStart()
    {
        QTemporaryDir dir;
        QFile plain(dir.filePath("plain"));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        DetachedProgramStarter starter;
        QVERIFY(!starter.startProgram(dir.filePath("yomiraedit/yomiraedit")));
        QVERIFY(!starter.startProgram(dir.filePath("plain")));
        QVERIFY(!starter.startProgram(dir.path()));
    }

    void webAddressGoesToTheDesktop()
    {
        UrlRecorder recorder;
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
