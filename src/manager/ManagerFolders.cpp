/*
 * Derives all the manager's paths from its program folder by joining text, without checking that
 * anything exists.
 */
#include "ManagerFolders.h"

#include "commands/SuitePrograms.h"
#include "install/InstallLayout.h"

#include <QDir>

ManagerFolders ManagerFolders::fromProgramFolder(const QString &programFolder)
{
    using namespace InstallLayout;
    ManagerFolders folders;
    // Later joins append names directly, so the separator is ensured once here: "Shelvar" becomes
    // "Shelvar/", and "Shelvar/" stays.
    folders.own = programFolder.endsWith(QLatin1Char(PathSep)) ? programFolder
                                                                : programFolder + QLatin1Char(PathSep);
    folders.installRoot = installRootFrom(folders.own);
    folders.dict = subFolder(folders.own, DictFolder);
    // The root still holds "..", which cleanPath resolves in the text: "/a/Shelvar/../x" becomes
    // "/a/x". It would also drop a trailing separator, so folder paths skip it.
    folders.editorProgram = QDir::cleanPath(SuitePrograms::programPath(folders.installRoot, SuitePrograms::Editor));
    folders.templatePath = QDir::cleanPath(subFolder(folders.installRoot, EditorFolder) + QLatin1String(EmptyTemplate));
    folders.helpPage = QDir::cleanPath(folders.installRoot + helpFolder(Program::Manager)
                                       + QLatin1String(HelpIndexPage));
    const QString ui = subFolder(folders.own, UiFolder);
    folders.captionBitmap = ui + QStringLiteral("001.bmp");
    folders.borderBitmap = ui + QStringLiteral("002.bmp");
    folders.iconFolder = ui;
    return folders;
}
