#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where an editor window opens on the screen's free area `available`, given the size of its
// frame. Every editor opens centred; an editor started on a file another editor holds (and
// so refused) opens beside that one, which sits at the centre unless the user has moved it,
// so that the working editor stays in view.
namespace EditorPlacement {

// The top left of a window of `size` centred in `available`.
QPoint centred(const QSize &size, const QRect &available);
// The top left of a window of `size` beside a window of the same size centred in
// `available`: right of it, left of it, below or above, kept inside `available`, wherever
// it covers least of the centred one (the first of those when they cover as little).
QPoint besideCentred(const QSize &size, const QRect &available);

} // namespace EditorPlacement
