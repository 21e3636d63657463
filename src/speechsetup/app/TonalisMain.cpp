#include "ProcessStepRunner.h"
#include "QtMessageBoxes.h"
#include "QtOwnTranslations.h"
#include "SetupSequence.h"
#include "install/InstallLayout.h"

#include <QApplication>
#include <QLocale>

// Runs the setup steps and ends; it has no window of its own, only a box when something
// could not be done. The boxes carry the program's own file name as their title.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    InstallQtOwnTranslations(app, QLocale(QLocale::Chinese, QLocale::China));
    ProcessStepRunner runner;
    QtMessageBoxes boxes;
    SetupSequence sequence(InstallLayout::appFolder(), runner, boxes, QCoreApplication::applicationName());
    return sequence.run();
}
