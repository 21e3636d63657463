#pragma once

#include "dictfile/DictionaryMerge.h"
#include "install/InstallSettings.h"
#include "SilentSpeech.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>

// The dictionary program as the benchmarks run it: in a copy of the assembled installation
// whose one user dictionary is the converted edict, already merged, without a voice.
namespace BenchProgram {

using ::SilentSpeech;

// Copies the installation to `root` with DICTDATA_DIR/edict.YOMIRA as its user dictionary and
// merges it. False when something is missing (build the target dictdata first).
inline bool prepareWithEdict(const QString &root)
{
    const QDir from(QStringLiteral(YOMIRA_INSTALL_DIR));
    QDirIterator it(from.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString relative = from.relativeFilePath(it.next());
        if (relative.startsWith(QLatin1String("Shelvar/dict/")) || relative == QLatin1String("Yomira"))
            continue;
        QDir().mkpath(QFileInfo(root + QLatin1Char('/') + relative).path());
        if (!QFile::copy(it.filePath(), root + QLatin1Char('/') + relative))
            return false;
    }
    QDir().mkpath(root + QStringLiteral("/Shelvar/dict"));
    QDir().mkpath(root + QStringLiteral("/data"));
    if (!QFile::copy(QStringLiteral(DICTDATA_DIR "/edict.YOMIRA"), root + QStringLiteral("/Shelvar/dict/edict.YOMIRA")))
        return false;
    const auto password = InstallSettings::DictPassword(root);
    return password
        && MergeUserDictionaries(MergeFolders::fromInstallRoot(root), *password).kind == MergeOutcome::Rebuilt;
}

// The resident memory of this process, in kilobytes (-1 when it cannot be read).
inline long residentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

} // namespace BenchProgram
