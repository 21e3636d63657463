#pragma once

#include <Qt>

// The skinned controls measure their geometry in twips, 15 to a screen pixel, and report
// mouse buttons and shift keys as bit masks (1 left, 2 right, 4 middle; 1 Shift, 2 Ctrl,
// 4 Alt).
namespace Twips {

constexpr double PerPixel = 15.0;

// Nearest whole pixel; values far outside any screen are held at a sane bound so that a
// wild position never overflows widget geometry.
int toPixels(double twips);
double fromPixels(int pixels);

int buttonMask(Qt::MouseButtons buttons);
int shiftMask(Qt::KeyboardModifiers modifiers);

} // namespace Twips
