#include "SongtiFont.h"

#include <QStringList>

QFont SongtiFont(int pixelSize, int weight)
{
    QFont font;
    font.setFamilies(QStringList{QString::fromUtf8("宋体"), QStringLiteral("Noto Serif CJK SC"),
                                 QStringLiteral("Noto Sans CJK SC")});
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Weight(weight));
    return font;
}
