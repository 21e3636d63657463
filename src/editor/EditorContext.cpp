/*
 * Derives the editor's paths from programFolder: the page files lie beside the program, the other
 * places are reached through the installation root.
 */
#include "EditorContext.h"

#include "install/InstallLayout.h"

#include <QDir>

using namespace InstallLayout;

QString EditorContext::pageFile(bool chineseToJapanese) const
{
    return programFolder + QLatin1String(chineseToJapanese ? ChineseEntryForm : JapaneseEntryForm);
}

QString EditorContext::sysFolder() const
{
    return subFolder(installRootFrom(programFolder), SysFolder);
}

QString EditorContext::dictFolder() const
{
    // The manager folder is found first, then the dictionary folder inside it.
    return QDir::cleanPath(subFolder(subFolder(installRootFrom(programFolder), ManagerFolder), DictFolder));
}

QString EditorContext::helpIndex() const
{
    return QDir::cleanPath(installRootFrom(programFolder) + helpFolder(Program::Editor)
                           + QLatin1String(HelpIndexPage));
}
