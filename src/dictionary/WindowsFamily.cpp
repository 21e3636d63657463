/*
 * Maps the Qt platform name to a family letter; only an exact "xcb" gives "B".
 */
#include "WindowsFamily.h"

#include <QGuiApplication>

QString windowsFamilyFor(const QString &platformName)
{
    return platformName == QLatin1String("xcb") ? QStringLiteral("B") : QStringLiteral("A");
}

QString GetWindowsFamily()
{
    return windowsFamilyFor(QGuiApplication::platformName());
}
