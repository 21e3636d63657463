#include "ManagerProgram.h"
#include "install/InstallLayout.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Manager"));

    ManagerProgram program(InstallLayout::appFolder());
    program.start();
    return app.exec();
}
