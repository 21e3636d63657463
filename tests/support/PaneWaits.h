#pragma once

#include "HtmlPane.h"

#include <QDeadlineTimer>
#include <QTest>
#include <QVariant>
#include <QWebEngineScript>

#include <memory>

// Waits on what a web pane has done, for the checks that something did NOT happen: such a
// check runs once the page has provably dealt with whatever could have set it off, instead
// of after a fixed sleep. The event loop runs freely meanwhile (short waits between checks;
// QTest::qWaitFor starves the web engine's work on this thread).
// Header only: the test executables that use it link the web pane.
namespace PaneWaits {

template<typename Predicate>
bool until(Predicate done, int timeout)
{
    const QDeadlineTimer deadline(timeout);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(10);
    }
    return true;
}

// Every key, click and write the pane got before this call has been handled by the page (a
// field read is answered only then). False when no answer comes within `timeout`.
inline bool inputHandled(HtmlPane *pane, int timeout = 20000)
{
    const auto answered = std::make_shared<bool>(false);
    pane->fetchFields({}, [answered](const QVariantMap &) { *answered = true; });
    return until([&] { return *answered; }, timeout);
}

// The document has loaded and each of its pictures has loaded or failed: whatever the page
// would fetch, it has fetched or been refused by now.
inline bool picturesSettled(HtmlPane *pane, int timeout = 20000)
{
    const QDeadlineTimer deadline(timeout);
    while (!deadline.hasExpired()) {
        const auto settled = std::make_shared<QVariant>();
        pane->page()->runJavaScript(QStringLiteral("document.readyState === 'complete' && Array.prototype.every"
                                                   ".call(document.images, function (i) { return i.complete; })"),
                                    QWebEngineScript::ApplicationWorld,
                                    [settled](const QVariant &value) { *settled = value; });
        if (!until([&] { return settled->isValid(); }, int(qMax<qint64>(deadline.remainingTime(), 0))))
            return false;
        if (settled->toBool())
            return true;
        QTest::qWait(10);
    }
    return false;
}

} // namespace PaneWaits
