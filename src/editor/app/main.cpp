/*
 * Starts the editor with its folder and the command-line arguments, then runs the Qt event loop
 * until it quits.
 */
#include "EditorProgram.h"
#include "QtOwnTranslations.h"
#include "install/InstallLayout.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char **argv)
{
    // Qt wants this attribute set before the application object is built.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("YomiraEdit"));
    InstallQtOwnTranslations(app, QLocale(QLocale::Chinese, QLocale::China));

    EditorProgram program(InstallLayout::appFolder());
    program.start(QCoreApplication::arguments());
    return app.exec();
}
