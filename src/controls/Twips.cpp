/*
 * Converts between twips and whole pixels, and packs Qt's buttons and modifiers into integer
 * masks.
 */
#include "Twips.h"

#include <QtGlobal>
#include <cmath>

namespace Twips {

int toPixels(double twips)
{
    constexpr double bound = 1 << 24;
    // NaN and infinities give 0, as no bound would make NaN convertible to int.
    if (!std::isfinite(twips))
        return 0;
    // Halves round towards positive infinity: 22.5 twips are 1.5 pixels and give 2, while -22.5
    // gives -1.
    const double pixels = std::floor(twips / PerPixel + 0.5);
    return int(qBound(-bound, pixels, bound));
}

double fromPixels(int pixels)
{
    return pixels * PerPixel;
}

int buttonMask(Qt::MouseButtons buttons)
{
    int mask = 0;
    if (buttons & Qt::LeftButton)
        mask |= 1;
    if (buttons & Qt::RightButton)
        mask |= 2;
    if (buttons & Qt::MiddleButton)
        mask |= 4;
    return mask;
}

int shiftMask(Qt::KeyboardModifiers modifiers)
{
    int mask = 0;
    if (modifiers & Qt::ShiftModifier)
        mask |= 1;
    if (modifiers & Qt::ControlModifier)
        mask |= 2;
    if (modifiers & Qt::AltModifier)
        mask |= 4;
    return mask;
}

} // namespace Twips
