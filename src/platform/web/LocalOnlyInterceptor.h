#pragma once

#include <QWebEngineUrlRequestInterceptor>

// Blocks every request of a pane's page that is not for a regular file inside the
// installation folder (see PaneFileRule): pictures, style sheets or frames named by http(s),
// ftp or any other scheme, and local files elsewhere, FIFOs and devices, load nothing. The
// request is refused before the browser opens anything.
class LocalOnlyInterceptor : public QWebEngineUrlRequestInterceptor
{
    Q_OBJECT
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    static bool isAllowed(const QUrl &url);

    void interceptRequest(QWebEngineUrlRequestInfo &info) override;
};
