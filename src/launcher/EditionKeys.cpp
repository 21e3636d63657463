/*
 * Stores each edition's key as its own ini file through QSettings. Registering and unregistering
 * both get the file's name from ApplicationName, whose empty result for an unknown code makes them
 * return before touching any settings.
 */
#include "EditionKeys.h"

#include "SetupInfo.h"

#include <QFile>
#include <QSettings>

namespace EditionKeys {

namespace {

const QString Organisation = QStringLiteral("Orvane");
const QString PathValue = QStringLiteral("Path");

} // namespace

QString ApplicationName(const QString &editionCode)
{
    return IsEditionCode(editionCode) ? QStringLiteral("Varenta ") + editionCode + QStringLiteral("2004") : QString();
}

void Register(const QString &editionCode)
{
    const QString application = ApplicationName(editionCode);
    if (application.isEmpty())
        return;
    QSettings key(QSettings::IniFormat, QSettings::UserScope, Organisation, application);
    key.setValue(PathValue, QString(QLatin1String("")));
    key.sync();
}

void Unregister(const QString &editionCode)
{
    const QString application = ApplicationName(editionCode);
    if (application.isEmpty())
        return;
    QString file;
    bool empty = false;
    {
        QSettings key(QSettings::IniFormat, QSettings::UserScope, Organisation, application);
        file = key.fileName();
        // Without a file there is nothing to take out.
        if (!QFile::exists(file))
            return;
        key.remove(PathValue);
        key.sync();
        // Any other value left in the key keeps the file.
        empty = key.allKeys().isEmpty();
    }
    // By now the inner scope has destroyed the QSettings object, so it cannot write the file
    // again.
    if (empty)
        QFile::remove(file);
}

} // namespace EditionKeys
