#pragma once

#include "ManualClock.h"
#include "SkinnedScrollBar.h"
#include "UserControl1.h"

#include <QStringList>

#include <memory>

// One shown scroll bar driven by a manual clock, recording the events it raises in order.
class ScrollBarFixture
{
public:
    // `length` is the bar's length along its axis, in pixels.
    ScrollBarFixture(Qt::Orientation orientation, int length);

    SkinnedScrollBar &bar() { return *m_bar; }
    ManualClock &clock() { return m_clock; }

    UserControl1 *minArrow() const { return piece("Picture垂直滚动条上"); }
    UserControl1 *maxArrow() const { return piece("Picture垂直滚动条下"); }
    UserControl1 *strip() const { return piece("image5"); }
    UserControl1 *thumb() const { return piece("Picture垂直滚动条滑块"); }
    UserControl1 *minPage() const { return piece("Imagea"); }
    UserControl1 *maxPage() const { return piece("imageb"); }

    // Along the bar's axis, in twips from the bar's start.
    double thumbPosition() const;
    double thumbLength() const;
    double stripPosition() const;

    // The events raised since the last call: "Change", "Scroll", "MouseDown", "MouseUp".
    QStringList takeEvents();

private:
    UserControl1 *piece(const char *name) const;

    ManualClock m_clock;
    std::unique_ptr<SkinnedScrollBar> m_bar;
    QStringList m_events;
};
