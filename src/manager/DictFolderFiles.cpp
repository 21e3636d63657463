/*
 * Collects the shown names of the dictionary files, and looks up one name first by its exact path,
 * then by a scan ignoring case.
 */
#include "DictFolderFiles.h"

#include "FileOps.h"
#include "dictfile/DictionarySignature.h"

#include <QDir>

namespace DictFolderFiles {

QStringList listedNames(const QString &dictFolder)
{
    QStringList names;
    for (const UserDictionaryFile &file : ListUserDictionaries(dictFolder))
        names.append(file.shownName());
    return names;
}

QString findByName(const QString &dictFolder, const QString &name)
{
    const QDir folder(dictFolder);
    if (FileOps::isPresent(folder.filePath(name)))
        return folder.filePath(name);
    // Sorting settles which file wins when several other spellings match: the first in name order.
    const QStringList all = folder.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString &other : all)
        if (other.compare(name, Qt::CaseInsensitive) == 0 && FileOps::isPresent(folder.filePath(other)))
            return folder.filePath(other);
    return QString();
}

} // namespace DictFolderFiles
