#pragma once

#include "dictfile/DictionaryFile.h"
#include "install/InstallSettings.h"

#include <QFileInfo>
#include <QString>
#include <cstdio>

// The dictionaries the benchmarks run on, converted on this machine from Debian's edict and
// kanjidic by the target `dictdata` into DICTDATA_DIR, sealed with the assembled
// installation's password.
namespace BenchData {

inline QString installRoot()
{
    return QStringLiteral(YOMIRA_INSTALL_DIR "/");
}

// Opens DICTDATA_DIR/`name` (e.g. "edict.YOMIRA") in the dictionary program's order; says
// why on stderr when it cannot.
inline bool open(DictionaryFile &dictionary, const QString &name)
{
    const QString path = QStringLiteral(DICTDATA_DIR "/") + name;
    QString error;
    const QString password = InstallSettings::DictPassword(installRoot(), &error).value_or(QString());
    if (QFileInfo::exists(path) && !password.isEmpty()
        && dictionary.Open(path, password, DictionaryFile::Order::Lookup)) {
        std::fprintf(stderr, "%s: %d records\n", qPrintable(name), dictionary.records().RecordCount());
        return true;
    }
    std::fprintf(stderr, "cannot open %s (build the target dictdata first): %s %s\n", qPrintable(path),
                 qPrintable(error), qPrintable(dictionary.lastError()));
    return false;
}

} // namespace BenchData
