#pragma once

#include "FontCache.h"

// Runs fontconfig's `fc-cache` on the folder, without waiting for it.
class FcCacheRefresh : public FontCache
{
public:
    void refresh(const QString &folder) override;
};
