#include "PanePage.h"

#include "HtmlPane.h"

#include <QDir>
#include <QFileInfo>

PanePage::PanePage(QWebEngineProfile *profile, QObject *parent)
    : QWebEnginePage(profile, parent)
{
}

bool PanePage::isInsideFolder(const QUrl &url, const QString &folder)
{
    if (!url.isLocalFile() || folder.isEmpty())
        return false;
    const QString root = QFileInfo(folder).canonicalFilePath();
    const QString file = QFileInfo(url.toLocalFile()).canonicalFilePath();
    if (root.isEmpty() || file.isEmpty())
        return false;
    return file.startsWith(root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/'));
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
    } else if (isInsideFolder(url, HtmlPane::installationFolder())) {
        // A frame of one of our own pages.
        return true;
    }
    Q_EMIT navigationRefused(url);
    return false;
}
