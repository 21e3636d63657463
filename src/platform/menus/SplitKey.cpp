/*
 * Splits at each colon, so "A::B" gives "A", "" and "B".
 */
#include "SplitKey.h"

QStringList SplitKey(const QString &key)
{
    return key.split(QLatin1Char(':'), Qt::KeepEmptyParts);
}
