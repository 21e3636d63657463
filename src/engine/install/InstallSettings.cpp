#include "InstallSettings.h"

#include "InstallLayout.h"
#include "RegularFile.h"

#include <QFile>
#include <QSettings>

namespace {

QString settingsPath(const QString &installRoot)
{
    QString root = installRoot;
    if (!root.endsWith(QLatin1Char(InstallLayout::PathSep)))
        root += QLatin1Char(InstallLayout::PathSep);
    return root + QLatin1String(InstallLayout::InstallationSettings);
}

// The value at `key` of `yomira.ini`; none when the file cannot be read, and `error` says why.
// The file is read only when it is a regular file that opens for reading: QSettings would
// wait on a FIFO for ever. (It opens the file by its name once more; the name is the
// installation's own.)
std::optional<QVariant> settingsValue(const QString &path, const QString &key, QString *error)
{
    QFile file;
    if (!OpenRegularFile(file, path, error))
        return std::nullopt;
    file.close();
    QSettings settings(path, QSettings::IniFormat);
    const QVariant value = settings.value(key);
    if (settings.status() != QSettings::NoError) {
        if (error)
            *error = QStringLiteral("设置文件 %1 的格式不对").arg(path);
        return std::nullopt;
    }
    return value;
}

} // namespace

QString InstallSettings::WebAddress(const QString &installRoot, const QString &name)
{
    return settingsValue(settingsPath(installRoot), QStringLiteral("Web/") + name, nullptr)
        .value_or(QVariant())
        .toString();
}

QString InstallSettings::Maker(const QString &installRoot, const QString &name)
{
    return settingsValue(settingsPath(installRoot), QStringLiteral("Maker/") + name, nullptr)
        .value_or(QVariant())
        .toString();
}

std::optional<QString> InstallSettings::DictPassword(const QString &installRoot, QString *error)
{
    const QString path = settingsPath(installRoot);
    const std::optional<QVariant> value = settingsValue(path, QStringLiteral("Dictionary/DictPassword"), error);
    if (!value)
        return std::nullopt;
    // A value with a comma comes back as a list: join it back as written.
    const QString password = value->typeId() == QMetaType::QStringList
        ? value->toStringList().join(QLatin1Char(','))
        : value->toString();
    if (password.isEmpty()) {
        if (error)
            *error = QStringLiteral("设置文件 %1 中没有词典密码").arg(path);
        return std::nullopt;
    }
    return password;
}
