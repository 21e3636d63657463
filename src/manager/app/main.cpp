/*
 * Starts the application, builds the manager from its own program folder, shows it and runs the
 * event loop until the program ends.
 */
#include "ManagerProgram.h"
#include "QtOwnTranslations.h"
#include "install/InstallLayout.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Manager"));
    InstallQtOwnTranslations(app, QLocale(QLocale::Chinese, QLocale::China));

    ManagerProgram program(InstallLayout::appFolder());
    program.start();
    return app.exec();
}
