#include "EditorProgram.h"
#include "install/InstallLayout.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("YomiraEdit"));

    EditorProgram program(InstallLayout::appFolder());
    program.start(QCoreApplication::arguments());
    return app.exec();
}
