#pragma once

#include <QWebEngineUrlRequestInterceptor>

// Blocks every request of a pane's page that is not for a local file: pictures, style
// sheets or frames named by http(s), ftp or any other scheme in shown content load nothing.
class LocalOnlyInterceptor : public QWebEngineUrlRequestInterceptor
{
    Q_OBJECT
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    static bool isAllowed(const QUrl &url);

    void interceptRequest(QWebEngineUrlRequestInfo &info) override;
};
