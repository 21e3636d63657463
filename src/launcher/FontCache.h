#pragma once

#include <QString>

// Tells the desktop's font list about the fonts of a folder that has changed.
class FontCache
{
public:
    virtual ~FontCache() = default;
    virtual void refresh(const QString &folder) = 0;
};
