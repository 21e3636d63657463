#include "LocalOnlyInterceptor.h"

#include <QUrl>

bool LocalOnlyInterceptor::isAllowed(const QUrl &url)
{
    return url.isLocalFile();
}

void LocalOnlyInterceptor::interceptRequest(QWebEngineUrlRequestInfo &info)
{
    if (!isAllowed(info.requestUrl()))
        info.block(true);
}
