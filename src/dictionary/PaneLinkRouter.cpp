/*
 * Sends a link to the handlers given at construction, chosen by the pane it came from. The frame,
 * index and main panes pass the link to runLinkCommand; a tool-bar link is cut to its command word
 * and matched here, so an unlisted word only brings the focus back.
 */
#include "PaneLinkRouter.h"

#include "pages/LinkDispatcher.h"

void PaneLinkRouter::route(Pane pane, const QString &href, bool panesReady, const QRect &keyedAt)
{
    if (!panesReady)
        return;
    // runLinkCommand takes a non-const reference, so it gets this copy and `href` stays intact for
    // the "JSB" test after it.
    QString url = href;
    switch (pane) {
    case Pane::Frame:
        m_on.runLinkCommand(url);
        if (LinkDispatcher::LinkCommand(href) == QLatin1String("JSB"))
            m_on.popup(QStringLiteral("JIANSUO"), QPoint(0, -130), keyedAt);
        break;
    case Pane::Index:
        m_on.runLinkCommand(url);
        break;
    case Pane::Main:
        m_on.refocusLater();
        m_on.runLinkCommand(url);
        break;
    case Pane::Toolbar: {
        const QString word = LinkDispatcher::LinkCommand(href);
        if (word == QLatin1String("MENU"))
            m_on.popup(QStringLiteral("MAIN"), QPoint(-120, 10), keyedAt);
        else if (word == QLatin1String("HOME"))
            m_on.home();
        else if (word == QLatin1String("JSB"))
            m_on.popup(QStringLiteral("JIANSUO"), QPoint(0, 0), keyedAt);
        else if (word == QLatin1String("JSA"))
            m_on.search();
        else if (word == QLatin1String("HOUTUI"))
            m_on.back();
        else if (word == QLatin1String("QIANJIN"))
            m_on.forward();
        m_on.refocusLater();
        break;
    }
    }
}
