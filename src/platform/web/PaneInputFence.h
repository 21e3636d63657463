#pragma once

#include <QElapsedTimer>
#include <QObject>

#include <deque>
#include <functional>

class QWidget;

// Tells when the page of a web view has handled every key, input-method commit and mouse
// click that the view passed on to it.
//
// That input travels to the page on the browser's own road, not on the road of the pane's
// script, so a read sent to the script can overtake a key typed a moment before. The fence
// watches the view's input widget (its focus proxy); when someone waits and input went to the
// page since the last marker, it sends a marker key (F13 to F24, in turn) down the same road,
// behind that input. The page's script eats marker keys and reports each one; once the marker
// is back, everything passed on before it has been handled. The page also reports, now and
// then, that it is handling other input, so that a page slow to catch up can be told from one
// that has stopped. The user's own F13 to F24 keys
// never reach the page: on a pane they are the markers.
class PaneInputFence : public QObject
{
    Q_OBJECT
public:
    explicit PaneInputFence(QWidget *view);

    // Calls `caughtUp` once the page has handled all input passed on before this call: at once
    // when nothing is on its way, else later (queued). A marker that never comes back leaves
    // the wait pending until a later marker returns or the document changes.
    void whenCaughtUp(std::function<void()> caughtUp);
    // Someone has waited long for a marker while the page reported nothing: should that marker
    // have been lost on its way, the one sent now behind it ends the wait when it comes back.
    void sendMarkerAgain();

    // The page handled the marker key named `keyName` ("F13" ... "F24"), or other input (an
    // empty name).
    void inputHandled(const QString &keyName);
    // Milliseconds since the page last reported handling input in this document; -1 when it
    // has not yet.
    qint64 msSinceInputHandled() const;

    // A document is ready for input: start counting markers afresh. / The document is being
    // left: input passed to it needs no waiting any more, and every wait ends.
    void startDocument();
    void leaveDocument();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Wait {
        qint64 marker;
        std::function<void()> caughtUp;
    };

    void sendMarker();
    void releaseUpTo(qint64 marker);
    void releaseAll();

    QWidget *m_view;
    bool m_active = false;           // a document is ready: input is fenced
    bool m_inputSinceMarker = false; // input was passed on after the last marker sent
    bool m_markerScheduled = false;
    qint64 m_sent = 0;               // markers sent to this document
    qint64 m_handled = 0;            // the last marker known handled (or given up)
    std::deque<Wait> m_waits;        // in marker order
    QElapsedTimer m_sinceInputHandled;
};
