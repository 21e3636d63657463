#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <cstdint>
#include <vector>

struct xcb_connection_t;

// What a user sees of a program's windows on the X display, read straight from the server:
// the program's main window (its largest window on screen, found by the process id the
// window carries) and the pixels drawn there.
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
    // The pixels of `area` of the screen as shown now (empty when they cannot be read).
    std::vector<uint32_t> grab(const QRect &area) const;

private:
    xcb_connection_t *m_connection = nullptr;
    uint32_t m_root = 0;
    uint32_t m_pidAtom = 0;
    uint32_t m_typeAtom = 0;
    uint32_t m_splashAtom = 0;
};

// What the main window showed before its first usable screen, kept coarsely (every fourth
// pixel of every fourth row) to be compared with that screen afterwards: any part of an
// unfinished window left visible around a start-up picture (empty panes, a stray scroll bar)
// differs from it.
class EarlyFrames
{
public:
    // A frame of `main` (grabbed as part of `whole`); what lies under `covered` is not seen.
    void add(const std::vector<uint32_t> &whole, const QRect &wholeArea, const QRect &main,
             const QList<QRect> &covered);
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
// (not one plain colour).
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
