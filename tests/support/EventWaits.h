#pragma once

#include <QTest>

// How long a test waits for an event that is bound to come: a page answering, a process
// starting, a signal. The suite runs beside other work (every core busy several times over
// is part of its trial), where a browser or a forked shell can take many seconds; a passing
// test never waits this long, so the bound only decides when a real fault is reported.
namespace EventWaits {
constexpr int BoundMs = 60000;
} // namespace EventWaits

// QTRY_VERIFY, QTRY_COMPARE and their kin, written without a bound, wait as long as
// EventWaits::BoundMs here instead of QtTest's five seconds.
#undef QTRY_VERIFY
#undef QTRY_VERIFY2
#undef QTRY_COMPARE
#define QTRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT(expr, EventWaits::BoundMs)
#define QTRY_VERIFY2(expr, messageExpression) QTRY_VERIFY2_WITH_TIMEOUT(expr, messageExpression, EventWaits::BoundMs)
#define QTRY_COMPARE(expr, expected) QTRY_COMPARE_WITH_TIMEOUT(expr, expected, EventWaits::BoundMs)
