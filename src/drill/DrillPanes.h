#pragma once

#include <QString>

#include <functional>

// The bar's two pages as the drill's logic sees them: the ticker, which shows the typed
// text through its window, and the control strip with the links.
class DrillPanes
{
public:
    // The ticker window: normal, or narrower and further right while a question waits (the
    // strip's yes and no links show in the part it uncovers).
    enum class TickerWindow { Normal, Question };

    virtual ~DrillPanes() = default;
    virtual void setTickerBody(const QString &html) = 0;
    virtual void setTickerWindow(TickerWindow window) = 0;
    virtual QString stripBody() const = 0;
    virtual void setStripBody(const QString &html) = 0;
    // Runs `next` from the event loop once the text last written into the ticker is on the
    // screen (a moment at most), so that work which holds up the program shows its notice.
    virtual void afterTickerShown(std::function<void()> next) = 0;
};
