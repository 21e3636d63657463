/*
 * Loads the progress bar's pictures from the compiled-in resources, once, when shared() is first
 * called. All later callers get the same set.
 */
#include "ProgressChunks.h"

#include "ControlResources.h"

#include <QString>

namespace {

QImage picture(const QString &name)
{
    return QImage(QStringLiteral(":/controls/skins/progress-") + name + QStringLiteral(".png"))
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

ProgressChunks load()
{
    // Without this the pictures of the static library may not be registered, and every QImage
    // would be null.
    ControlResources::ensureLoaded();
    // The order is that of `ProgressLook`; file names follow from it, such as progress-blue-2.png.
    static const char *const names[] = {"master",  "blue",    "bluemet",   "goldmet",
                                        "grmet",   "greymet", "orangemet", "redmet"};
    ProgressChunks chunks;
    for (const char *name : names) {
        ProgressChunks::Set set;
        for (int i = 0; i < 3; ++i)
            set[size_t(i)] = picture(QLatin1String(name) + QLatin1Char('-') + QString::number(i));
        chunks.sets.append(set);
    }
    chunks.blank = picture(QStringLiteral("blank"));
    return chunks;
}

} // namespace

const ProgressChunks &ProgressChunks::shared()
{
    static const ProgressChunks chunks = load();
    return chunks;
}
