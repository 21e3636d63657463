#pragma once

#include <QRect>

// Places and sizes of the editor window's parts, in twips as designed (15 to a logical
// pixel). The window keeps these sizes in logical pixels; Qt's scaling does the rest.
namespace EditorGeometry {

struct Twips {
    int left;
    int top;
    int width;
    int height;
};

inline QRect px(const Twips &t)
{
    auto pixels = [](int twips) { return twips >= 0 ? (twips + 7) / 15 : -((-twips + 7) / 15); };
    return QRect(pixels(t.left), pixels(t.top), pixels(t.width), pixels(t.height));
}

inline constexpr char PanelColour[] = "#eeeeee";

// The client area: the two bars, the work area and the status bar docked at the bottom.
inline constexpr Twips Client{0, 0, 6420, 4800};
inline constexpr Twips MenuBar{0, 0, 6420, 255};
inline constexpr Twips ToolBar{0, 255, 6420, 360};
inline constexpr Twips WorkArea{0, 615, 6420, 3870};
inline constexpr Twips StatusBar{0, 4545, 6420, 255};
inline constexpr Twips StatusLine{30, 30, 5400, 225};
inline constexpr Twips BusyNote{5520, 15, 870, 225};

// Inside the work area. The entry page is wider and far taller than the work area, which
// clips it: its scroll bar lies outside, and the page never scrolls.
inline constexpr Twips EntryPane{-105, -40, 7000, 40005};
inline constexpr Twips NavigatorStrip{0, 0, 3855, 300};
inline constexpr Twips Navigator{1, 15, 2655, 255};
inline constexpr Twips Counter{2670, 45, 1185, 255};

// Every panel covers the whole work area.
inline constexpr Twips PanelRect{0, 0, 6975, 4095};
inline constexpr Twips PanelTitle{720, 720, 5400, 255};
inline constexpr Twips PanelMessage{720, 1080, 5400, 255};
inline constexpr Twips PanelFirstButton{720, 1440, 660, 285};
inline constexpr Twips PanelSecondButton{1440, 1440, 660, 285};
inline constexpr Twips PanelDetail{720, 1410, 5400, 1500};

// The start panel's two picture buttons and the words beside them.
inline constexpr Twips StartNewButton{720, 840, 660, 640};
inline constexpr Twips StartOpenButton{720, 1680, 660, 640};
inline constexpr Twips StartNewWords{1680, 1035, 4200, 255};
inline constexpr Twips StartOpenWords{1680, 1875, 4200, 255};

} // namespace EditorGeometry
