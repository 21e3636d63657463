/*
 * Refuses each intercepted request whose URL PaneFileRule does not accept for the installation
 * folder, whatever kind of resource it asks for.
 */
#include "LocalOnlyInterceptor.h"

#include "HtmlPane.h"
#include "PaneFileRule.h"

#include <QUrl>

bool LocalOnlyInterceptor::isAllowed(const QUrl &url)
{
    return PaneFileRule::allows(url, HtmlPane::installationFolder());
}

void LocalOnlyInterceptor::interceptRequest(QWebEngineUrlRequestInfo &info)
{
    if (!isAllowed(info.requestUrl()))
        info.block(true);
}
