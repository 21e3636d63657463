#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>

// What a link clicked in one of the main window's four panes does. Links do nothing until
// the first screen is shown. The tool-bar pane has its own words; the other panes hand
// every link to the link dispatcher (the frame pane also opens the search-mode menu for
// "JSB"); a link in the tool-bar or main pane brings the focus back to the search box.
// A link followed from the keyboard does the same as a click; only a menu it opens stands
// at the link instead of at the mouse pointer.
class PaneLinkRouter
{
public:
    enum class Pane { Frame, Index, Main, Toolbar };

    struct Handlers {
        std::function<void(QString &url)> runLinkCommand;
        std::function<void()> search;     // with the search box's text
        std::function<void()> home;
        std::function<void()> back;
        std::function<void()> forward;
        std::function<void()> refocusLater;
        // Shows a popup menu by its key: at `keyedLink` (the link's place on the screen) when
        // the keyboard followed the link, else at an offset from the mouse pointer.
        std::function<void(const QString &menu, QPoint pointerOffset, const QRect &keyedLink)> popup;
    };

    explicit PaneLinkRouter(Handlers handlers) : m_on(std::move(handlers)) {}

    // `keyedAt`: the link's place on the screen when the keyboard followed it; null for a click.
    void route(Pane pane, const QString &href, bool panesReady, const QRect &keyedAt = QRect());

private:
    Handlers m_on;
};
