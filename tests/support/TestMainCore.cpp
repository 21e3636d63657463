/*
 * Runs the registered test classes under a QCoreApplication, without any GUI set up.
 */
#include "TestRegistry.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    if (TestRegistry::listClassesIfAsked(argc, argv))
        return 0;
    TestRegistry::prepareEnvironment();
    QCoreApplication app(argc, argv);
    return TestRegistry::runAll(argc, argv);
}
