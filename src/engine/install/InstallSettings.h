#pragma once

#include <QString>
#include <optional>

// The settings of the installation, kept in `yomira.ini` in the installation folder (the
// dictionary program's folder; the editor, manager and drill reach it through their own
// folder + "../"). Never logged or shown.
class InstallSettings
{
public:
    // [Dictionary] DictPassword. No value when the file cannot be read (it is read only when
    // it is a regular file) or holds none; `error` then says which, in Chinese.
    static std::optional<QString> DictPassword(const QString &installRoot, QString *error = nullptr);

    // [Web] addresses of the maker's pages: "Home", "Support", "Update". Empty when unset.
    static QString WebAddress(const QString &installRoot, const QString &name);

    // [Maker] the maker's "Name" and "Email", for the statement of its rights. Empty when unset.
    static QString Maker(const QString &installRoot, const QString &name);
};
