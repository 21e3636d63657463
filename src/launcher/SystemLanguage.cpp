/*
 * Chooses the setup file name and the window title by one shared locale test, so both agree for
 * the same locale.
 */
#include "SystemLanguage.h"

#include "LauncherTexts.h"
#include "install/InstallLayout.h"

bool IsChineseSystem(const QLocale &locale)
{
    // Both parts must match: zh_CN passes, zh_TW does not.
    return locale.language() == QLocale::Chinese && locale.territory() == QLocale::China;
}

QString SetupInfoFileName(const QLocale &locale)
{
    return QLatin1String(IsChineseSystem(locale) ? InstallLayout::LauncherSetupChinese
                                                 : InstallLayout::LauncherSetupOther);
}

QString LauncherTitle(const QLocale &locale)
{
    return QString::fromUtf8(IsChineseSystem(locale) ? LauncherTexts::ChineseTitle : LauncherTexts::OtherTitle);
}
