/*
 * Computes the rectangles of the bar's panes from its width. Horizontal places and the page offset
 * are scaled by ofWidth() and then turned into pixels, while page sizes and the ticker window's
 * height are converted unscaled.
 */
#include "BarLayout.h"

#include "Twips.h"

namespace {

// The pages' designed size, and the ticker window's designed height.
constexpr double PageWidth = 8055;
constexpr double PageHeight = 1815;
constexpr double TickerWindowHeight = 495;

constexpr double PageOffset = -40;
constexpr double NormalLeft = 1500;
constexpr double NormalWidth = 2415;
constexpr double QuestionLeft = 2200;
constexpr double QuestionWidth = 1715;

} // namespace

BarLayout::BarLayout(QSize bar)
    : m_bar(bar)
{
}

int BarLayout::pixels(double twips)
{
    return Twips::toPixels(twips);
}

// A place designed for a bar 4500 twips wide, scaled to this bar, in twips.
double BarLayout::ofWidth(double twipsAt4500) const
{
    // A bar 300 pixels wide is 4500 twips, so values stay as they are; at 150 pixels, 1500 becomes
    // 750.
    return twipsAt4500 * Twips::fromPixels(m_bar.width()) / 4500;
}

QRect BarLayout::stripPane() const
{
    const int offset = pixels(ofWidth(PageOffset));
    return QRect(offset, offset, pixels(PageWidth), pixels(PageHeight));
}

QRect BarLayout::tickerWindow(DrillPanes::TickerWindow window) const
{
    const bool question = window == DrillPanes::TickerWindow::Question;
    const int left = pixels(ofWidth(question ? QuestionLeft : NormalLeft));
    // Both windows end at 3915, so a question moves only the left edge.
    const int right = pixels(ofWidth(question ? QuestionLeft + QuestionWidth : NormalLeft + NormalWidth));
    return QRect(left, 0, right - left, pixels(TickerWindowHeight));
}

QRect BarLayout::tickerPaneInWindow() const
{
    const int offset = pixels(ofWidth(PageOffset));
    // Taking off the normal window's left edge puts the page's origin where the strip page has its
    // own. The question window uses the same value, so the page shifts with it.
    const int left = -pixels(ofWidth(NormalLeft)) + offset;
    return QRect(left, offset, pixels(PageWidth), pixels(PageHeight));
}
