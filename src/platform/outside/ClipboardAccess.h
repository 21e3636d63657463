/*
 * Lets callers read and replace clipboard text without depending on its implementation.
 */
#pragma once

#include <QString>

// The desktop's clipboard text.
class ClipboardAccess
{
public:
    virtual ~ClipboardAccess() = default;
    virtual QString text() const = 0;
    virtual void setText(const QString &text) = 0;
};
