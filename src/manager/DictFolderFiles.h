#pragma once

#include <QString>
#include <QStringList>

// The dictionary files of the dictionary folder as the manager sees them. Names compare
// without regard to letter case, so one dictionary is never there twice under two
// spellings.
namespace DictFolderFiles {

// The names the list shows: the folder's files ending in ".yomira" in any letter case,
// hidden ones too, as the merge takes them all, in the order it takes them.
QStringList listedNames(const QString &dictFolder);

// The present file of `dictFolder` called `name` in any letter case (the one spelled
// exactly so first); empty when there is none.
QString findByName(const QString &dictFolder, const QString &name);

} // namespace DictFolderFiles
