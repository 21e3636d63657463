#pragma once

#include <QUrl>
#include <QWebEnginePage>

// The page of an HtmlPane: the only navigations it lets through are the one that the
// pane itself asked for (a page file inside the installation folder) and jumps inside the
// shown document. Link clicks, form posts, reloads, history moves and everything the
// content might start are refused.
class PanePage : public QWebEnginePage
{
    Q_OBJECT
public:
    PanePage(QWebEngineProfile *profile, QObject *parent);

    // The pane is about to load `url`; only this navigation of the main frame passes.
    void expectNavigation(const QUrl &url) { m_expected = url; }

Q_SIGNALS:
    void navigationRefused(const QUrl &url);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;

private:
    QUrl m_expected;
};
