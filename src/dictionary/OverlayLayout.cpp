#include "OverlayLayout.h"

OverlayLayout OverlayLayout::compute(int leftCellWidth, int leftCellHeight, int rightCellWidth,
                                     int barWidth)
{
    OverlayLayout l;
    // The left pane lines up with the main pane: the same top and bottom.
    l.indexFrame = QRect(31, 62, leftCellWidth - 15, leftCellHeight);
    l.indexHolder = QRect(l.indexFrame.left() + 1, l.indexFrame.top() + 1,
                          l.indexFrame.width() - 1, l.indexFrame.height() - 2);
    // Panes start 2 pixels outside their holders so their edges stay hidden; the panes draw
    // no scroll bars of their own, so they are only as wide as the holder shows.
    l.indexPane = QRect(-2, -2, l.indexHolder.width() + 4, l.indexFrame.height() + 2);
    l.mainHolder = QRect(leftCellWidth + 42, 63, rightCellWidth - 15, leftCellHeight - 2);
    l.mainPane = QRect(-2, -2, l.mainHolder.width() + 4, l.mainHolder.height() + 4);
    l.progressBar = QPoint(l.mainHolder.left() + 9, l.mainHolder.top() + l.mainHolder.height() + 6);
    l.indexBar = QRect(l.indexFrame.left() + l.indexFrame.width() - 1, l.indexHolder.top(), barWidth,
                       l.indexHolder.height());
    l.mainBar = QRect(l.mainHolder.left() + l.mainHolder.width() - barWidth + 18, l.mainHolder.top(),
                      barWidth, l.mainHolder.height());
    return l;
}
