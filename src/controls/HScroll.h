#pragma once

#include "SkinnedScrollBar.h"

// The horizontal skinned scroll bar (the editor's record navigator): the Min end at the
// left, the Max end at the right, 255 twips high.
class HScroll : public SkinnedScrollBar
{
    Q_OBJECT
public:
    explicit HScroll(QWidget *parent = nullptr, RepeatTimerFactory timers = {})
        : SkinnedScrollBar(Qt::Horizontal, parent, std::move(timers))
    {
    }
};
