#include "QtOwnTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool InstallQtOwnTranslations(QCoreApplication &app, const QLocale &language)
{
    // "qt" gathers the catalogs of every Qt module that has one.
    auto *translator = new QTranslator(&app);
    if (!translator->load(language, QStringLiteral("qt"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    return true;
}
