#include "TestRegistry.h"

#include <QTest>

// Test classes that pass, skip and fail, run by CheckSkips.cmake under ctest entries of its own
// to see each run shown as what it was. They are no tests of the suite.

class Passes : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void passes() {}
};

class PassesAndSkips : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void passes() {}
    void skips() { QSKIP("its service is not installed here"); }
};

class SkipsFromTheStart : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QSKIP("its service is not installed here"); }
    void neverRuns() {}
};

class SkipsAndFails : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void skips() { QSKIP("its service is not installed here"); }
    void fails() { QFAIL("a fault"); }
    void passes() {}
};

// In this order: a run of them all has a class that skips as a whole before one that fails.
YOMIRA_TEST(Passes)
YOMIRA_TEST(PassesAndSkips)
YOMIRA_TEST(SkipsFromTheStart)
YOMIRA_TEST(SkipsAndFails)
#include "SkippingClasses.moc"
