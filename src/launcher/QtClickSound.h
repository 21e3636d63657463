#pragma once

#include "ClickSound.h"

#include <QSoundEffect>

// The click on QSoundEffect, from the launcher's resources.
class QtClickSound : public ClickSound
{
public:
    QtClickSound();
    void play() override;

private:
    QSoundEffect m_effect;
};
