#include "PaneInputFence.h"

#include <QChildEvent>
#include <QKeyEvent>
#include <QWidget>

#include <limits>

namespace {

constexpr int FirstMarkerKey = Qt::Key_F13;
constexpr int MarkerKeyCount = 12; // F13 ... F24

bool isMarkerKey(int key)
{
    return key >= FirstMarkerKey && key < FirstMarkerKey + MarkerKeyCount;
}

// Marker n (counted from 1) is sent as the (n-1)th key of the cycle.
int markerKey(qint64 marker)
{
    return FirstMarkerKey + int((marker - 1) % MarkerKeyCount);
}

bool isInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        return true;
    default:
        return false;
    }
}

} // namespace

PaneInputFence::PaneInputFence(QWidget *view)
    : QObject(view)
    , m_view(view)
{
    // The view's input widget is a child it may replace; watch every child it gets.
    view->installEventFilter(this);
    for (QObject *child : view->children())
        child->installEventFilter(this);
}

void PaneInputFence::whenCaughtUp(std::function<void()> caughtUp)
{
    const qint64 marker = m_inputSinceMarker ? m_sent + 1 : m_sent;
    if (!m_active || marker <= m_handled) {
        caughtUp();
        return;
    }
    m_waits.push_back({marker, std::move(caughtUp)});
    if (m_inputSinceMarker && !m_markerScheduled) {
        // Sent once the event being delivered now (perhaps a key that asked for this read)
        // has reached the page: the marker then follows it too.
        m_markerScheduled = true;
        QMetaObject::invokeMethod(this, &PaneInputFence::sendMarker, Qt::QueuedConnection);
    }
}

void PaneInputFence::sendMarkerAgain()
{
    if (!m_active || m_waits.empty() || m_markerScheduled)
        return;
    m_markerScheduled = true;
    QMetaObject::invokeMethod(this, &PaneInputFence::sendMarker, Qt::QueuedConnection);
}

void PaneInputFence::sendMarker()
{
    m_markerScheduled = false;
    if (!m_active)
        return;
    m_inputSinceMarker = false;
    const qint64 marker = ++m_sent;
    // Markers are told apart by their key; one that has not come back after a whole cycle
    // of keys is given up, so every key names one marker at most.
    if (marker - m_handled > MarkerKeyCount) {
        m_handled = marker - MarkerKeyCount;
        releaseUpTo(m_handled);
    }
    QObject *input = m_view->focusProxy();
    if (!input) {
        // No input widget: nothing was passed on to a page either.
        m_handled = marker;
        releaseUpTo(marker);
        return;
    }
    // Straight to the input widget: no filter or shortcut of the program sees the marker.
    QKeyEvent press(QEvent::KeyPress, markerKey(marker), Qt::NoModifier);
    input->event(&press);
    QKeyEvent release(QEvent::KeyRelease, markerKey(marker), Qt::NoModifier);
    input->event(&release);
}

void PaneInputFence::inputHandled(const QString &keyName)
{
    m_sinceInputHandled.start();
    bool ok = false;
    const int number = keyName.startsWith(QLatin1Char('F')) ? keyName.mid(1).toInt(&ok) : 0;
    const int key = Qt::Key_F1 + number - 1;
    if (!ok || !isMarkerKey(key))
        return;
    for (qint64 marker = m_handled + 1; marker <= m_sent; ++marker) {
        if (markerKey(marker) == key) {
            m_handled = marker;
            releaseUpTo(marker);
            return;
        }
    }
}

qint64 PaneInputFence::msSinceInputHandled() const
{
    return m_sinceInputHandled.isValid() ? m_sinceInputHandled.elapsed() : -1;
}

void PaneInputFence::startDocument()
{
    m_sinceInputHandled.invalidate();
    releaseAll();
    m_active = true;
    m_inputSinceMarker = false;
    m_sent = 0;
    m_handled = 0;
}

void PaneInputFence::leaveDocument()
{
    m_active = false;
    releaseAll();
}

void PaneInputFence::releaseUpTo(qint64 marker)
{
    // A released caller may wait again: take each wait out before calling it.
    while (!m_waits.empty() && m_waits.front().marker <= marker) {
        const std::function<void()> caughtUp = std::move(m_waits.front().caughtUp);
        m_waits.pop_front();
        caughtUp();
    }
}

void PaneInputFence::releaseAll()
{
    releaseUpTo(std::numeric_limits<qint64>::max());
}

bool PaneInputFence::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view) {
        if (event->type() == QEvent::ChildAdded)
            static_cast<QChildEvent *>(event)->child()->installEventFilter(this);
        return false;
    }
    if (!isInput(event->type()))
        return false;
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        if (isMarkerKey(static_cast<QKeyEvent *>(event)->key()))
            return true; // the user's F13 to F24: reserved for markers
    }
    if (m_active)
        m_inputSinceMarker = true;
    return false;
}
