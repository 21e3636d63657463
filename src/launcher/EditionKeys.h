#pragma once

#include <QString>

// The key each edition's installers look for: organisation "Orvane", application
// "Varenta QA2004" (QB, QC likewise), one empty value "Path", in the user's settings.
// Codes other than "QA", "QB" and "QC" name no key, and nothing changes for them.
namespace EditionKeys {

// The settings' application name of the edition, empty for any other code.
QString ApplicationName(const QString &editionCode);

// "Reg": the key with its empty "Path". Registering twice leaves one key.
void Register(const QString &editionCode);

// "UnReg": removes "Path", and the key itself once it holds nothing else.
void Unregister(const QString &editionCode);

} // namespace EditionKeys
