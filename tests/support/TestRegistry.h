#pragma once

// Every test file includes this header, and with it the suite's bound on waits for events.
#include "EventWaits.h"

#include <QObject>
#include <functional>

// Test classes of one folder register here and run from one shared main, so a folder's
// test executable is simply every test file of that folder.
namespace TestRegistry {

using Factory = std::function<QObject *()>;

int add(const char *name, Factory factory);

// Runs every registered class (or only the one named by the first argument) and
// returns the number of failed classes; a name that no class has counts as one failure.
// A run of several classes runs each in a process of its own. The last line it prints says
// how many classes ran and how many of them failed.
int runAll(int argc, char **argv);

// With the single argument "--list-classes", prints the registered class names, one a line,
// and returns true: the build lists them so that each class becomes a test of its own.
bool listClassesIfAsked(int argc, char **argv);

// Sets the environment every test process needs; called before the application object.
void prepareEnvironment();

} // namespace TestRegistry

#define YOMIRA_TEST(Class) \
    static const int Class##Registered = TestRegistry::add(#Class, [] { return new Class; });
