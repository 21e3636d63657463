#include "DesktopUrlOpener.h"
#include "DrillBar.h"
#include "DrillProgram.h"
#include "QtMessageBoxes.h"
#include "QtOwnTranslations.h"
#include "SingleInstance.h"
#include "SingleInstanceStart.h"
#include "SpeechEngine.h"
#include "SystemSpeechEngine.h"
#include "WindowToFront.h"
#include "install/InstallLayout.h"

#include <QApplication>
#include <QLocale>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    const QString name = QStringLiteral("Rekallo");
    QApplication::setApplicationName(name);
    InstallQtOwnTranslations(app, QLocale(QLocale::Chinese, QLocale::China));
    // The bar has no close box: the exit link ends the program.
    QApplication::setQuitOnLastWindowClosed(false);

    // One drill per user and installation (two bars would drill and write one notebook side by
    // side): a later start brings the running one's bar to the front and ends.
    const QString appFolder = InstallLayout::appFolder();
    SingleInstance instance(
        SingleInstance::installationKey(name, InstallLayout::installRootFrom(appFolder)));
    QtMessageBoxes messages;
    if (const std::optional<int> exitCode = ClaimOrHandOver(instance, name, messages))
        return *exitCode;

    DesktopUrlOpener urls;
    // The drill speaks every word it shows: a speech service that hangs must not stop it.
    DrillProgram program(appFolder, MakeSystemSpeechEngine(), messages, urls);
    QObject::connect(&program, &DrillProgram::exitRequested, &app, &QCoreApplication::exit, Qt::QueuedConnection);
    // The bar is hidden only on the way out (the exit link, pages that never loaded).
    QObject::connect(&instance, &SingleInstance::activationRequested, &program, [&program] {
        if (program.bar() && program.bar()->isVisible())
            BringWindowToFront(*program.bar());
    });
    if (!program.start()) {
        std::fprintf(stderr, "Rekallo: %s\n", qPrintable(program.error()));
        if (QGuiApplication::platformName() != QLatin1String("offscreen"))
            messages.show(name, program.error(), MessageBoxes::Icon::Error, MessageBoxes::Buttons::Ok);
        return 1;
    }
    instance.markStarted();
    return app.exec();
}
