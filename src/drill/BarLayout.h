#pragma once

#include "DrillPanes.h"

#include <QPoint>
#include <QRect>
#include <QSize>

// Where the bar's parts lie, in pixels of the bar, for a bar of the size of its picture
// (300 x 26 as drawn). Every place is a fraction of the bar's width W, so the bar scales
// with its picture; the pages keep their own size, larger than the bar.
//
// Both pages have their origin at the same point, 40/4500 of W above and left of the bar's
// corner. The ticker window shows the ticker page between 1500/4500 and 3915/4500 of W (a
// pending question: from 2200/4500, the page moving right with the window); the strip page
// shows everywhere else.
class BarLayout
{
public:
    explicit BarLayout(QSize bar);

    QSize bar() const { return m_bar; }
    QRect stripPane() const;
    QRect tickerWindow(DrillPanes::TickerWindow window) const;
    // The ticker page inside the ticker window, the same in both windows.
    QRect tickerPaneInWindow() const;

    // Twips, 15 to the pixel, as the bar's measures were designed.
    static int pixels(double twips);

private:
    double ofWidth(double twipsAt4500) const;

    QSize m_bar;
};
