#pragma once

// Keeping a skinned scroll bar in step with the page of its pane: the bar is enabled while
// the page is taller than the pane, and its range, position and page step follow the page.
struct ScrollBarState {
    bool enabled = false;
    int max = 0;
    int value = 0;
    int smallChange = 12;
    int largeChange = 0;
};

// `pageMarkerTop` is the top of the page's end marker ("PageH"), `paneHeight` the visible
// height of the pane, `scrollTop` the page's scroll position, all in pixels. `current` is
// the bar as it is: a page that fits only disables it and leaves the rest alone.
ScrollBarState syncScrollBar(double pageMarkerTop, double paneHeight, double scrollTop,
                             const ScrollBarState &current);
