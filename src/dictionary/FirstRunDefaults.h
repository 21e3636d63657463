#pragma once

#include <QPair>
#include <QString>
#include <QVector>

class SettingsStore;

// The settings the dictionary program writes on its first run: every key, "START" first,
// whenever "START" is not "0002". Returns whether they were written.
bool WriteFirstRunDefaults(SettingsStore &settings, const QString &makerAddress);

// The keys and values, in the order they are written ("W" holds the maker's address).
QVector<QPair<QString, QString>> FirstRunDefaultValues(const QString &makerAddress);
