#pragma once

#include "SkinnedScrollBar.h"

// The vertical skinned scroll bar: the Min end at the top, the Max end at the bottom.
class VScroll : public SkinnedScrollBar
{
    Q_OBJECT
public:
    explicit VScroll(QWidget *parent = nullptr, RepeatTimerFactory timers = {})
        : SkinnedScrollBar(Qt::Vertical, parent, std::move(timers))
    {
    }
};
