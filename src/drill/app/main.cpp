#include "DesktopUrlOpener.h"
#include "DrillProgram.h"
#include "QtMessageBoxes.h"
#include "QtOwnTranslations.h"
#include "SpeechEngine.h"
#include "SystemSpeechEngine.h"
#include "install/InstallLayout.h"

#include <QApplication>
#include <QLocale>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Rekallo"));
    InstallQtOwnTranslations(app, QLocale(QLocale::Chinese, QLocale::China));
    // The bar has no close box: the exit link ends the program.
    QApplication::setQuitOnLastWindowClosed(false);

    QtMessageBoxes messages;
    DesktopUrlOpener urls;
    // The drill speaks every word it shows: a speech service that hangs must not stop it.
    DrillProgram program(InstallLayout::appFolder(), MakeSystemSpeechEngine(), messages, urls);
    QObject::connect(&program, &DrillProgram::exitRequested, &app, &QCoreApplication::exit, Qt::QueuedConnection);
    if (!program.start()) {
        std::fprintf(stderr, "Rekallo: %s\n", qPrintable(program.error()));
        if (QGuiApplication::platformName() != QLatin1String("offscreen"))
            messages.show(QStringLiteral("Rekallo"), program.error(), MessageBoxes::Icon::Error, MessageBoxes::Buttons::Ok);
        return 1;
    }
    return app.exec();
}
