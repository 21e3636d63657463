/*
 * Splits a button's content rectangle into a place for the bullet and one for the caption, and
 * works out which part of the bullet is drawn. The mode picks the bullet's area, the caption's
 * rectangle, the text flags and the direction to centre in; placeBullet then fits the bullet into
 * that area. Nothing is kept between calls.
 */
#include "BulletLayout.h"

#include <algorithm>

namespace {

enum Centre { Horizontally = 1, Vertically = 2 };

// The bullet drawn in `area`: centred along the flagged directions, cropped where it is the
// larger one, never beyond the area.
void placeBullet(BulletLayout *layout, const QRect &area, const QSize &bulletSize, int centre)
{
    // Half the surplus decides each direction. A bullet 16 wide in an area 340 wide gives dx =
    // -162 and moves 162 to the right; one 39 high in an area 19 high gives dy = 10, so its top 10
    // rows are skipped and 19 are drawn.
    QPoint destination = area.topLeft();
    QPoint source(0, 0);
    const int dx = (bulletSize.width() - area.width()) / 2;
    const int dy = (bulletSize.height() - area.height()) / 2;
    if (centre & Horizontally) {
        if (dx > 0)
            source.rx() = dx;
        else
            destination.rx() -= dx;
    }
    if (centre & Vertically) {
        if (dy > 0)
            source.ry() = dy;
        else
            destination.ry() -= dy;
    }
    layout->bullet = QRect(destination, QSize(std::min(bulletSize.width() - source.x(), area.width()),
                                             std::min(bulletSize.height() - source.y(), area.height())));
    layout->source = source;
}

} // namespace

BulletLayout BulletLayout::compute(int mode, const QRect &content, const QSize &bulletSize, const QSize &captionSize)
{
    BulletLayout layout;
    QRect bulletArea = content;
    layout.caption = content;
    int centre = 0;
    switch (mode) {
    case 0:
        bulletArea.translate(captionSize.width() + 5, 0);
        layout.textFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
        centre = Vertically;
        break;
    case 1:
        // Only the left edge moves, so the caption gets narrower: with content from x = 5 and a
        // bullet 16 wide it starts at 26.
        layout.caption.setLeft(content.left() + bulletSize.width() + 5);
        layout.textFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
        centre = Vertically;
        break;
    case 2:
        layout.textFlags = Qt::AlignHCenter | Qt::AlignBottom | Qt::TextSingleLine;
        centre = Horizontally;
        break;
    case 3:
        bulletArea.translate(0, captionSize.height() + 5);
        layout.textFlags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine;
        centre = Horizontally;
        break;
    default:
        layout.textFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine;
        break;
    }
    placeBullet(&layout, bulletArea, bulletSize, centre);
    return layout;
}
