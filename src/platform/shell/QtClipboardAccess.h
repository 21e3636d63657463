#pragma once

#include "outside/ClipboardAccess.h"

// The desktop's clipboard text through QClipboard (needs a QGuiApplication).
class QtClipboardAccess : public ClipboardAccess
{
public:
    QString text() const override;
    void setText(const QString &text) override;
};
