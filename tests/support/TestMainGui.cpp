/*
 * Runs the registered test classes under a QApplication.
 */
#include "TestRegistry.h"

#include <QApplication>

int main(int argc, char **argv)
{
    if (TestRegistry::listClassesIfAsked(argc, argv))
        return 0;
    TestRegistry::prepareEnvironment();
    // Qt needs this set before the application object is constructed.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    return TestRegistry::runAll(argc, argv);
}
