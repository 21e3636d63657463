#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

// The object the pane's script reaches over the web channel. Its methods are the whole
// surface the page side can call: each only re-emits its data as a signal, which the pane
// receives queued, so nothing runs inside the web engine's callback.
class PaneBridge : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    Q_INVOKABLE void documentReady(const QString &url, const QString &bodyHtml, const QVariantMap &state);
    // `keyedBox`: [left, top, width, height] of the link in the view when the keyboard
    // followed it; empty for a click of the mouse.
    Q_INVOKABLE void linkClicked(const QString &href, const QVariantList &keyedBox);
    // Enter that no link or control of the page takes.
    Q_INVOKABLE void enterPressed();
    Q_INVOKABLE void contextMenu(const QVariantList &bindingIds);
    Q_INVOKABLE void pageEvents(const QVariantList &bindingIds);
    // `value`: the text of a text field, or whether a checkbox is ticked.
    Q_INVOKABLE void fieldEdited(const QString &key, const QVariant &value, double appliedSeq);
    Q_INVOKABLE void metricsChanged(const QVariantMap &metrics);
    // The page handled an input marker key (PaneInputFence).
    Q_INVOKABLE void inputHandled(const QString &markerKey);
    // The page has drawn what it held when HtmlPane::whenDrawn() asked with `token`.
    Q_INVOKABLE void frameDrawn(double token);

Q_SIGNALS:
    void readyReported(const QString &url, const QString &bodyHtml, const QVariantMap &state);
    void linkReported(const QString &href, const QVariantList &keyedBox);
    void enterReported();
    void contextMenuReported(const QVariantList &bindingIds);
    void pageEventsReported(const QVariantList &bindingIds);
    void fieldReported(const QString &key, const QVariant &value, qint64 appliedSeq);
    void metricsReported(const QVariantMap &metrics);
    void inputReported(const QString &markerKey);
    void frameDrawnReported(qint64 token);
};
