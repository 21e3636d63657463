/*
 * Derives the bar's range, position and page step from page measurements, starting from a copy of
 * the current bar.
 */
#include "ScrollSync.h"

#include <cmath>

namespace {

// Whole numbers with halves to even, as the bar's properties take them.
int roundHalfEven(double value)
{
    return int(std::nearbyint(value));
}

} // namespace

ScrollBarState syncScrollBar(double pageMarkerTop, double paneHeight, double scrollTop,
                             const ScrollBarState &current)
{
    ScrollBarState bar = current;
    const double pageHeight = pageMarkerTop + 7;
    const double overflow = pageHeight - paneHeight;
    if (overflow <= 0) {
        bar.enabled = false;
        return bar;
    }
    bar.max = roundHalfEven(overflow);
    bar.enabled = true;
    bar.value = roundHalfEven(scrollTop);
    bar.smallChange = 12;
    // The visible share of the range: marker 993 and pane 400 give page height 1000, max 600 and a
    // step of 240.
    bar.largeChange = roundHalfEven(bar.max / pageHeight * paneHeight);
    return bar;
}
