#pragma once

class QWidget;

// Brings a top-level window to the front as the user's own act would: shown again when hidden,
// out of its minimised state, raised and given the keyboard. Under X11 without a window
// manager the window takes the keyboard itself (Qt's request would carry the time of the last
// event the program saw, which the X server ignores once another program has taken the
// keyboard since); with one, the window manager gives it on Qt's request. On other platforms,
// or without a connection to the X server, it does what Qt can do there and returns.
void BringWindowToFront(QWidget &window);
