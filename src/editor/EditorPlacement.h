#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

// Where an editor window opens on the screen's free area `available`, given the size of its
// frame. An editor opens centred; an editor started on a file another editor holds (and
// so refused) opens beside that one, which sits at the centre unless the user has moved it,
// so that the working editor stays in view. Where another editor already stands at that
// place, the new one opens a step down and to the right, as often as it takes.
namespace EditorPlacement {

// How far apart two editors opened at one place stand: about a caption's height.
constexpr int Step = 32;

// The top left of a window of `size` centred in `available`.
QPoint centred(const QSize &size, const QRect &available);
// The top left of a window of `size` beside a window of the same size centred in
// `available`: right of it, left of it, below or above, kept inside `available`, wherever
// it covers least of the centred one (the first of those when they cover as little).
QPoint besideCentred(const QSize &size, const QRect &available);
// The top left of a window of `size` meant for `preferred`, off the windows `others` (their
// frames): the first place, from `preferred` a Step down and right at a time, and once the
// steps leave `available` from its top left, where no other's top left lies less than a Step
// away in both directions. `preferred` when every such place is taken.
QPoint offOthers(const QPoint &preferred, const QSize &size, const QRect &available, const QList<QRect> &others);

} // namespace EditorPlacement
