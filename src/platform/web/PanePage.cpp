#include "PanePage.h"

#include "HtmlPane.h"
#include "PaneFileRule.h"

PanePage::PanePage(QWebEngineProfile *profile, QObject *parent)
    : QWebEnginePage(profile, parent)
{
}

bool PanePage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    if (isMainFrame) {
        if (!m_expected.isEmpty() && url == m_expected) {
            m_expected.clear();
            return true;
        }
        // A jump to an anchor of the shown document.
        const QUrl shown = this->url();
        if (type == NavigationTypeLinkClicked && url.hasFragment() && !shown.isEmpty()
            && url.adjusted(QUrl::RemoveFragment) == shown.adjusted(QUrl::RemoveFragment))
            return true;
    } else if (PaneFileRule::allows(url, HtmlPane::installationFolder())) {
        // A frame of one of our own pages.
        return true;
    }
    Q_EMIT navigationRefused(url);
    return false;
}
