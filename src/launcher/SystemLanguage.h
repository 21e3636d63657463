#pragma once

#include <QLocale>
#include <QString>

// The launcher speaks to a Chinese (PRC) desktop in Chinese: the setup information file and
// the window title follow the desktop's language. Other Chinese locales (Taiwan, Hong Kong)
// count as not Chinese.
bool IsChineseSystem(const QLocale &locale = QLocale::system());

// The name of the setup information file in the program folder for that desktop.
QString SetupInfoFileName(const QLocale &locale = QLocale::system());

// The title of the launcher's window for that desktop.
QString LauncherTitle(const QLocale &locale = QLocale::system());
