#pragma once

#include <QSettings>
#include <QString>

// The per-user settings store: strings under an application name and the section "I".
// Booleans are the strings "TRUE" and "FALSE"; a missing key reads as an empty string.
class SettingsStore
{
public:
    static constexpr char DictionaryApplication[] = "REVIDIZA";
    static constexpr char DrillApplication[] = "RAZODURUD";

    explicit SettingsStore(const QString &application);

    QString value(const QString &key) const;
    void setValue(const QString &key, const QString &value);

    bool isTrue(const QString &key) const { return value(key) == QLatin1String("TRUE"); }
    void setBool(const QString &key, bool on);

    // Writes pending changes to the file now.
    void sync();

private:
    mutable QSettings m_settings;
};
