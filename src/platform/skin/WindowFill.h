#pragma once

class QColor;
class QWidget;

// What the window system shows in a top-level window where the program has not drawn it
// yet. By default nothing: when the window appears, the screen behind it shows through until
// the program's first picture of it arrives, and a busy program is seen as an empty window
// for a moment. A fill colour is drawn by the window system itself, at once.
//
// Only the X11 window system has this; elsewhere both calls do nothing.
namespace WindowFill {

// From now on the window system fills `window` with `colour` where it is not drawn. Makes
// the window's native window if it has none yet.
void set(QWidget &window, const QColor &colour);
// Back to no fill: a part of the window that comes into view keeps what the screen showed
// there until the program draws it again (the window system's default).
void clear(QWidget &window);

} // namespace WindowFill
