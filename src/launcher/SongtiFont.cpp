/*
 * Builds the font from a list of families tried in order, sized in pixels rather than points.
 */
#include "SongtiFont.h"

#include "CjkFont.h"

#include <QStringList>

QFont SongtiFont(int pixelSize, int weight)
{
    QFont font;
    font.setFamilies(QStringList{QString::fromUtf8("宋体"), QStringLiteral("Noto Serif CJK SC"), CjkFont::family()});
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Weight(weight));
    return font;
}
