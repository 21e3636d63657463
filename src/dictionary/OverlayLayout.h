#pragma once

#include <QPoint>
#include <QRect>

// Where the main window puts its panes, scroll bars and progress bar over the frame page's
// two cells "tableL" (index side) and "tabler" (main side). All values in pixels.
struct OverlayLayout {
    QRect indexFrame;   // frame of the left pane
    QRect indexHolder;  // holder of the index pane, 1 pixel inside the frame
    QRect indexPane;    // the index pane inside its holder
    QRect mainHolder;   // holder of the main pane
    QRect mainPane;     // the main pane inside its holder
    QPoint progressBar; // top-left of the progress bar
    QRect indexBar;     // vertical scroll bar of the index pane
    QRect mainBar;      // vertical scroll bar of the main pane

    static OverlayLayout compute(int leftCellWidth, int leftCellHeight, int rightCellWidth,
                                 int barWidth);
};
