/*
 * Builds paths from the name table in the header. The functions that take a Program give paths
 * relative to the installation folder, while appFolder(), subFolder() and installRootFrom() work
 * on a folder handed in or asked of Qt. Folder results end in one separator, so callers can append
 * a name directly.
 */
#include "InstallLayout.h"

#include <QCoreApplication>

namespace InstallLayout {

static QString withSeparator(QString folder)
{
    if (!folder.endsWith(QLatin1Char(PathSep)))
        folder += QLatin1Char(PathSep);
    return folder;
}

QString appFolder()
{
    return withSeparator(QCoreApplication::applicationDirPath());
}

// `folder` must not be empty: withSeparator() would turn it into "/" and the result into an
// absolute path. Names at the top of the installation go through topFolder() for that reason.
QString subFolder(const QString &folder, const char *name)
{
    return withSeparator(folder) + QLatin1String(name) + QLatin1Char(PathSep);
}

QString installRootFrom(const QString &programFolder)
{
    return withSeparator(programFolder) + QLatin1String("..") + QLatin1Char(PathSep);
}

// A folder at the top of the installation, as a path below it.
static QString topFolder(const char *name)
{
    return QLatin1String(name) + QLatin1Char(PathSep);
}

static const char *folderName(Program program)
{
    switch (program) {
    case Program::Editor: return EditorFolder;
    case Program::Manager: return ManagerFolder;
    case Program::Drill: return DrillFolder;
    case Program::Dictionary:
    case Program::Launcher:
    case Program::SpeechSetup:
        break;
    }
    return nullptr; // at the top
}

static const char *executableName(Program program)
{
    switch (program) {
    case Program::Dictionary: return "Yomira";
    case Program::Editor: return "yomiraedit";
    case Program::Manager: return "Manager";
    case Program::Drill: return "REKALLO";
    case Program::Launcher: return "Autovela";
    case Program::SpeechSetup: return "Tonalis";
    }
    return "";
}

// The null from folderName() becomes an empty string here, so executablePath() yields "Autovela"
// for the launcher but "Shelvar/Manager" for the manager.
QString programFolder(Program program)
{
    const char *name = folderName(program);
    return name ? topFolder(name) : QString();
}

QString executablePath(Program program)
{
    return programFolder(program) + QLatin1String(executableName(program));
}

QString helpFolder(Program program)
{
    switch (program) {
    case Program::Dictionary: return topFolder(HelpFolder);
    case Program::Editor:
    case Program::Manager:
    case Program::Drill: return subFolder(programFolder(program), ProgramHelpFolder);
    case Program::Launcher:
    case Program::SpeechSetup:
        break;
    }
    return QString();
}

// The order is not parent first: "Shelvar/dict/" comes before "Shelvar/", so code that creates
// these folders has to create missing parents too.
QStringList folders()
{
    QStringList all{topFolder(DataFolder),
                    topFolder(SysFolder),
                    topFolder(UiFolder),
                    topFolder(SetupFolder),
                    topFolder(SpeechFolder),
                    subFolder(programFolder(Program::Manager), DictFolder),
                    subFolder(programFolder(Program::Drill), UiFolder)};
    // Programs at the top have no folder of their own, and two have no help; the empty strings are
    // left out because they would name the installation folder itself.
    for (Program program : AllPrograms) {
        if (!programFolder(program).isEmpty())
            all.append(programFolder(program));
        if (!helpFolder(program).isEmpty())
            all.append(helpFolder(program));
    }
    return all;
}

} // namespace InstallLayout
