#pragma once

class QCoreApplication;
class QLocale;

// Qt's own texts (the file and print dialogs, standard buttons and menus) in `language`, from
// the translations that ship with Qt (Debian's qt6-translations-l10n). False when there are
// none for it; Qt's texts then stay English.
bool InstallQtOwnTranslations(QCoreApplication &app, const QLocale &language);
