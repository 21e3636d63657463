#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <cstdint>
#include <vector>

struct xcb_connection_t;

// The dark area the dictionary program's start-up picture lies on while it covers the main
// window (StartupWindowCover::curtainColour()): a frame of it is the start-up picture, neither
// an unfinished window nor the usable screen.
constexpr uint32_t StartupCurtain = 0x1e2226;

// What a user sees of a program's windows on the X display, read straight from the server:
// the program's main window (its largest window on screen, found by the process id the
// window carries) and the pixels drawn there. Under a window manager the program's windows
// lie in the manager's frames; their areas are the program's own windows inside them.
class ScreenWatch
{
public:
    ScreenWatch();
    ~ScreenWatch();
    ScreenWatch(const ScreenWatch &) = delete;
    ScreenWatch &operator=(const ScreenWatch &) = delete;

    bool connected() const { return m_connection != nullptr; }

    struct Windows
    {
        QRect main;         // the largest viewable top-level window of the process, not a splash
        bool mainOnTop = false; // no other window lies over it (a start-up picture would)
        QRect all;          // all the process's viewable windows together
        QList<QRect> others; // its windows besides the main one (a start-up picture)
    };
    Windows windowsOf(qint64 pid) const;
    // Whether a window manager runs on the display.
    bool hasWindowManager() const;
    // The pixels of `area` of the screen as shown now (empty when they cannot be read).
    std::vector<uint32_t> grab(const QRect &area) const;

private:
    struct Client
    {
        uint32_t window = 0;
        QRect area; // on the screen
    };
    // The window of process `pid` that is `top` or lies inside it (a window manager's
    // frame), if any.
    Client clientOf(uint32_t top, qint64 pid, int depth) const;
    bool isSplash(uint32_t window) const;

    xcb_connection_t *m_connection = nullptr;
    uint32_t m_root = 0;
    uint32_t m_pidAtom = 0;
    uint32_t m_typeAtom = 0;
    uint32_t m_splashAtom = 0;
    uint32_t m_wmCheckAtom = 0;
};

// What the main window showed before its first usable screen, kept coarsely (every fourth
// pixel of every fourth row) to be compared with that screen afterwards: any part of an
// unfinished window (empty panes, a stray scroll bar, the screen behind a window not drawn
// yet) differs from it. The start-up picture is no unfinished window: what lies under the
// program's other windows (the start-up picture on its own), at the places where they have
// stood (the picture drawn inside the main window at its place) or shows the dark area
// around the picture is not counted.
class EarlyFrames
{
public:
    // A frame of `main` (grabbed as part of `whole`); `picture` are the places of the
    // start-up picture.
    void add(const std::vector<uint32_t> &whole, const QRect &wholeArea, const QRect &main,
             const QList<QRect> &picture);
    // The most pixels (estimated from the samples) of one early frame that showed something
    // other than `final`, the usable screen of `main`.
    qint64 mostUnfinishedPixels(const std::vector<uint32_t> &final, const QRect &main) const;

private:
    struct Frame
    {
        QRect main;
        std::vector<uint32_t> samples; // 0 where covered
    };
    std::vector<Frame> m_frames;
};

// Decides when a window's picture has settled: the first frame from which nothing but a
// blinking caret changes for `settleMs` milliseconds, on a window that holds a drawn picture
// (not one plain colour, not the start-up picture).
class SettleJudge
{
public:
    explicit SettleJudge(int settleMs) : m_settleMs(settleMs) {}

    // One frame of the window at `ms`; true once the picture has settled. `settledAt()` then
    // gives the time of the frame that began the settled picture.
    bool add(const QRect &area, std::vector<uint32_t> frame, qint64 ms);
    qint64 settledAt() const { return m_since; }

    static bool drawn(const std::vector<uint32_t> &frame);
    static int pixelsChanged(const std::vector<uint32_t> &a, const std::vector<uint32_t> &b);

private:
    int m_settleMs;
    QRect m_area;
    std::vector<uint32_t> m_candidate;
    qint64 m_since = -1;
};
