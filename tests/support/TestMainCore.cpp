#include "TestRegistry.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    TestRegistry::prepareEnvironment();
    QCoreApplication app(argc, argv);
    return TestRegistry::runAll(argc, argv);
}
