/*
 * Sorts a FILENAME into a command word or a path, then asks InstalledFile whether the path exists
 * and is executable.
 */
#include "EntryAction.h"

#include "InstalledFile.h"

EntryAction ActionForEntry(const QString &appFolder, const QString &file)
{
    QString named = file;
    named.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // The separator decides first: "Restart" is a command, "\Restart" is looked up as a file, and
    // a bare "setup.exe" does nothing.
    if (!named.contains(QLatin1Char('/'))) {
        if (file.compare(QLatin1String("Restart"), Qt::CaseInsensitive) == 0)
            return {EntryAction::Kind::Restart, QString()};
        if (file.compare(QLatin1String("Reg"), Qt::CaseInsensitive) == 0)
            return {EntryAction::Kind::Register, QString()};
        if (file.compare(QLatin1String("UnReg"), Qt::CaseInsensitive) == 0)
            return {EntryAction::Kind::Unregister, QString()};
        return {EntryAction::Kind::Nothing, QString()};
    }
    const InstalledFile found(appFolder, named);
    if (!found.exists()) {
        // The folder already ends in "/", so "\a\b.exe" under "/disc/" is reported as
        // "/disc/a/b.exe".
        if (named.startsWith(QLatin1Char('/')))
            named.remove(0, 1);
        return {EntryAction::Kind::NotFound, appFolder + named};
    }
    return {found.isExecutableFile() ? EntryAction::Kind::StartProgram : EntryAction::Kind::OpenFile, found.path()};
}
