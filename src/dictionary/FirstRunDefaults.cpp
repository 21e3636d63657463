/*
 * Seeds the settings store with a fixed table of defaults, where START is both one of the settings
 * and the mark that seeding was done.
 */
#include "FirstRunDefaults.h"

#include "SettingsStore.h"

QVector<QPair<QString, QString>> FirstRunDefaultValues(const QString &makerAddress)
{
    return {
        {QStringLiteral("START"), QStringLiteral("0002")},
        {QStringLiteral("W"), makerAddress},
        {QStringLiteral("JSMS"), QStringLiteral("0")},
        {QStringLiteral("FYJS"), QStringLiteral("TRUE")},
        {QStringLiteral("KSPP"), QStringLiteral("TRUE")},
        {QStringLiteral("JIKAOJIYI"), QStringLiteral("FALSE")},
        {QStringLiteral("PINGMUQUCI"), QStringLiteral("FALSE")},
        {QStringLiteral("WEIXINGCHUANGKOU"), QStringLiteral("FALSE")},
    };
}

bool WriteFirstRunDefaults(SettingsStore &settings, const QString &makerAddress)
{
    // A START of "0001", for example, gets all eight keys written again, replacing values changed
    // since the last seeding.
    if (settings.value(QStringLiteral("START")) == QLatin1String("0002"))
        return false;
    for (const auto &[key, value] : FirstRunDefaultValues(makerAddress))
        settings.setValue(key, value);
    settings.sync();
    return true;
}
