/*
 * Reads and writes strings in a per-user INI file, placing each key in one group through the "I/"
 * prefix. QSettings holds changes back for a while, so sync() is for when they must be written at
 * once.
 */
#include "SettingsStore.h"

namespace {
const QString Section = QStringLiteral("I/");
}

SettingsStore::SettingsStore(const QString &application)
    : m_settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Yomira"), application)
{
}

QString SettingsStore::value(const QString &key) const
{
    return m_settings.value(Section + key).toString();
}

void SettingsStore::setValue(const QString &key, const QString &value)
{
    m_settings.setValue(Section + key, value);
}

void SettingsStore::setBool(const QString &key, bool on)
{
    setValue(key, on ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
}

void SettingsStore::sync()
{
    m_settings.sync();
}
