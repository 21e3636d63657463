#include "InstallSettings.h"

#include "InstallLayout.h"

#include <QFileInfo>
#include <QSettings>

namespace {

QString settingsPath(const QString &installRoot)
{
    QString root = installRoot;
    if (!root.endsWith(QLatin1Char(InstallLayout::PathSep)))
        root += QLatin1Char(InstallLayout::PathSep);
    return root + QLatin1String(InstallLayout::InstallationSettings);
}

} // namespace

QString InstallSettings::WebAddress(const QString &installRoot, const QString &name)
{
    QSettings settings(settingsPath(installRoot), QSettings::IniFormat);
    return settings.value(QStringLiteral("Web/") + name).toString();
}

QString InstallSettings::Maker(const QString &installRoot, const QString &name)
{
    QSettings settings(settingsPath(installRoot), QSettings::IniFormat);
    return settings.value(QStringLiteral("Maker/") + name).toString();
}

std::optional<QString> InstallSettings::DictPassword(const QString &installRoot, QString *error)
{
    const QString path = settingsPath(installRoot);
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable()) {
        if (error)
            *error = QStringLiteral("the installation settings file %1 cannot be read").arg(path);
        return std::nullopt;
    }
    QSettings settings(path, QSettings::IniFormat);
    const QVariant value = settings.value(QStringLiteral("Dictionary/DictPassword"));
    // A value with a comma comes back as a list: join it back as written.
    const QString password = value.typeId() == QMetaType::QStringList
        ? value.toStringList().join(QLatin1Char(','))
        : value.toString();
    if (settings.status() != QSettings::NoError || password.isEmpty()) {
        if (error)
            *error = QStringLiteral("the installation settings file %1 holds no dictionary password")
                         .arg(path);
        return std::nullopt;
    }
    return password;
}
