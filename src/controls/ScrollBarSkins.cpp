/*
 * Loads the scroll bar pictures of each orientation from the compiled-in resources and keeps them
 * for the life of the program. The two sets differ only in the prefix of their file names.
 */
#include "ScrollBarSkins.h"

#include "ControlResources.h"

namespace {

ScrollBarSkins load(const QString &prefix)
{
    // Must come before the first picture is read, or the resource paths may not be found.
    ControlResources::ensureLoaded();
    auto picture = [&prefix](const char *name) {
        return QImage(QStringLiteral(":/controls/skins/") + prefix + QLatin1String(name)
                      + QStringLiteral(".png"))
            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    };
    ScrollBarSkins skins;
    skins.minArrow = picture("min-arrow");
    skins.maxArrow = picture("max-arrow");
    skins.minArrowPressed = picture("min-arrow-pressed");
    skins.maxArrowPressed = picture("max-arrow-pressed");
    skins.minArrowDisabled = picture("min-arrow-disabled");
    skins.maxArrowDisabled = picture("max-arrow-disabled");
    skins.thumb = picture("thumb");
    skins.thumbPressed = picture("thumb-pressed");
    skins.track = picture("track");
    skins.trackPressed = picture("track-pressed");
    return skins;
}

} // namespace

const ScrollBarSkins &ScrollBarSkins::forOrientation(Qt::Orientation orientation)
{
    // The first call loads both sets, whichever orientation it asks for; handing out references to
    // them keeps each picture's cacheKey() the same.
    static const ScrollBarSkins vertical = load(QStringLiteral("vscroll-"));
    static const ScrollBarSkins horizontal = load(QStringLiteral("hscroll-"));
    return orientation == Qt::Vertical ? vertical : horizontal;
}
