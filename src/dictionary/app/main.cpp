#include "DictionaryProgram.h"
#include "install/InstallLayout.h"
#include "QtOwnTranslations.h"
#include "LightPanes.h"
#include "QtMessageBoxes.h"
#include "SingleInstance.h"
#include "SingleInstanceStart.h"
#include "SpeechEngine.h"
#include "SystemSpeechEngine.h"

#include <QApplication>
#include <QLocale>
#include <QMessageBox>
#include <cstdio>

int main(int argc, char **argv)
{
    LightPanes panes(argc, argv);
    QApplication app(panes.argc(), panes.argv());
    panes.applicationMade();
    QApplication::setApplicationName(QStringLiteral("Yomira"));
    // The program speaks Chinese; so do Qt's own dialogs and menus.
    InstallQtOwnTranslations(app, QLocale(QLocale::Chinese, QLocale::China));
    // The main window hides rather than closes; the exit commands end the program.
    QApplication::setQuitOnLastWindowClosed(false);

    // One dictionary program per user and installation: a later start brings this one's main
    // window to the front and ends, before it starts a browser or merges a dictionary.
    const QString name = QStringLiteral("Yomira");
    SingleInstance instance(SingleInstance::installationKey(name, InstallLayout::appFolder()));
    QtMessageBoxes boxes;
    if (const std::optional<int> exitCode = ClaimOrHandOver(instance, name, boxes))
        return *exitCode;

    // Speech runs on a thread of its own, so a speech service that is slow or stops answering
    // leaves the window responsive; the Japanese voice is looked for once the start has ended.
    DictionaryProgram program(InstallLayout::appFolder(), MakeSystemSpeechEngine(SpeechEngine::Start::WhenAsked));
    // A start asked for while this one starts brings the window forward once it is up.
    QObject::connect(&instance, &SingleInstance::activationRequested, &program, &DictionaryProgram::bringToFront);
    if (!program.start()) {
        std::fprintf(stderr, "Yomira: %s\n", qPrintable(program.error()));
        if (QGuiApplication::platformName() != QLatin1String("offscreen"))
            QMessageBox::critical(nullptr, name, program.error());
        return 1;
    }
    instance.markStarted();
    return app.exec();
}
