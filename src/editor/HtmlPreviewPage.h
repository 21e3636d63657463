#pragma once

#include "PreviewPage.h"

#include <QObject>

class HtmlPane;

// The preview page on the editor's second HTML pane: the dictionary program's entry page,
// loaded once. Every entry shown replaces the page's body, put into the body's "[@TXT]" slot
// as the dictionary program does, so that it has the same frame and looks the same.
class HtmlPreviewPage : public QObject, public PreviewPage
{
    Q_OBJECT
public:
    explicit HtmlPreviewPage(HtmlPane *pane, QObject *parent = nullptr);

    // Loads the host page; false when the pane refused it (no such file).
    bool navigate(const QString &hostPage);

    // Shown once the host page has loaded (at once after that).
    void showEntry(const QString &entryHtml) override;

private:
    void apply();

    HtmlPane *m_pane;
    QString m_frame; // the host page's body, with its slot
    bool m_loaded = false;
    QString m_entry;
    bool m_waiting = false;
};
