/*
 * Rebuilds one file path from the pieces of a split argument list.
 */
#include "CommandLinePath.h"

QString CommandLinePath(const QStringList &arguments)
{
    QString path = arguments.mid(1).join(QLatin1Char(' '));
    path.remove(QLatin1Char('"'));
    return path;
}
