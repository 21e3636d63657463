/*
 * Relays calls from the page's script as signals, keeping no state and checking no argument, so
 * receivers get the values as the page gave them.
 */
#include "PaneBridge.h"

void PaneBridge::documentReady(const QString &url, const QString &bodyHtml, const QVariantMap &state)
{
    Q_EMIT readyReported(url, bodyHtml, state);
}

void PaneBridge::linkClicked(const QString &href, const QVariantList &keyedBox)
{
    Q_EMIT linkReported(href, keyedBox);
}

void PaneBridge::enterPressed()
{
    Q_EMIT enterReported();
}

void PaneBridge::contextMenu(const QVariantList &bindingIds)
{
    Q_EMIT contextMenuReported(bindingIds);
}

void PaneBridge::pageEvents(const QVariantList &bindingIds)
{
    Q_EMIT pageEventsReported(bindingIds);
}

void PaneBridge::fieldEdited(const QString &key, const QVariant &value, double appliedSeq)
{
    // A number from the script arrives as a double; sequence numbers are whole, so the conversion
    // back is exact up to 2^53.
    Q_EMIT fieldReported(key, value, qint64(appliedSeq));
}

void PaneBridge::metricsChanged(const QVariantMap &metrics)
{
    Q_EMIT metricsReported(metrics);
}

void PaneBridge::inputHandled(const QString &markerKey)
{
    Q_EMIT inputReported(markerKey);
}

void PaneBridge::frameDrawn(double token)
{
    Q_EMIT frameDrawnReported(qint64(token));
}
