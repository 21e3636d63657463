#pragma once

#include "Twips.h"

#include <QRect>

// Places and sizes of the manager window's parts, in twips as designed (15 to a logical
// pixel); Qt's scaling does the rest.
namespace ManagerGeometry {

struct Place {
    int left;
    int top;
    int width;
    int height;
};

inline QRect px(const Place &p)
{
    return QRect(Twips::toPixels(p.left), Twips::toPixels(p.top), Twips::toPixels(p.width),
                 Twips::toPixels(p.height));
}

inline constexpr char FaceColour[] = "#eeeeee";

inline constexpr Place Client{0, 0, 5760, 2565};
inline constexpr Place FileList{0, 0, 4455, 2430};
// The six buttons down the right side, in keyboard order.
inline constexpr Place Buttons[6] = {
    {4470, 0, 1215, 375},    // import
    {4470, 360, 1215, 375},  // export
    {4470, 720, 1215, 375},  // delete
    {4470, 1080, 1215, 375}, // edit
    {4470, 1690, 1215, 375}, // help
    {4470, 2050, 1215, 375}, // exit
};

// A panel is larger than the client area: shown, it covers the list and every button.
inline constexpr Place PanelSheet{-120, -120, 6015, 2655};
// Inside a panel: the question and the two answers.
inline constexpr Place Question{360, 360, 5000, 330};
inline constexpr Place YesButton{360, 840, 1215, 375};
inline constexpr Place NoButton{1560, 840, 1215, 375};

} // namespace ManagerGeometry
