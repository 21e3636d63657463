#pragma once

#include <QImage>
#include <Qt>

// The bitmaps a skinned scroll bar is drawn from, for one orientation. The same picture
// object is handed out every time, so pieces can tell by cacheKey() whether they already
// show a given skin.
struct ScrollBarSkins {
    QImage minArrow;          // at rest, pointing to the Min end (up or left)
    QImage maxArrow;          // at rest, pointing to the Max end (down or right)
    QImage minArrowPressed;
    QImage maxArrowPressed;
    QImage minArrowDisabled;
    QImage maxArrowDisabled;
    QImage thumb;             // 17 x 278 (vertical) or 278 x 17, at rest
    QImage thumbPressed;      // 17 x 283 or 283 x 17
    QImage track;             // one row (or column) of the track, at rest
    QImage trackPressed;      // the same while a page area is held

    static const ScrollBarSkins &forOrientation(Qt::Orientation orientation);
};
