/*
 * Puts the CJK family before or behind a font's own family in its family list, which Qt tries in
 * order.
 */
#include "CjkFont.h"

#include <QStringList>

namespace CjkFont {

QString family()
{
    return QStringLiteral("Noto Sans CJK SC");
}

void putFirst(QFont &font)
{
    font.setFamilies({family(), font.family()});
}

void putBehind(QFont &font)
{
    font.setFamilies({font.family(), family()});
}

QFont simSun()
{
    QFont font;
    font.setFamilies({QStringLiteral("SimSun"), family()});
    return font;
}

} // namespace CjkFont
