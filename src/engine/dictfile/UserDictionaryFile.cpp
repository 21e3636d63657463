/*
 * Gives the user a readable form of a byte-named dictionary file.
 */
#include "UserDictionaryFile.h"

#include "FileNames.h"

QString UserDictionaryFile::shownName() const
{
    return ShownFileName(name);
}
