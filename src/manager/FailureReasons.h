#pragma once

#include "dictfile/DictionaryFile.h"

#include <QString>

// The line under "ERROR!#n" that says why a command failed, in words a user can act on.
namespace FailureReasons {

QString noPermission();
QString diskFull();
QString fileGone();
QString folderGone();
// A failure the system reported by its error number; the usual ones in the words above.
QString fromErrno(int error);
// A failure the words above do not cover, with the system's own description.
QString other(const QString &description);

// The file is open in the dictionary-file editor (or it cannot be told whether it is).
QString openInEditor();
QString cannotTellIfOpen();

// An imported file that is no dictionary of this installation.
QString notADictionary(DictionaryFile::OpenFailure kind);
QString notADictionaryName();
// A choice for import that is no file: a folder, or a device, a pipe or a socket.
QString chosenIsAFolder();
QString chosenIsNoFile();
// An imported dictionary that the merge would leave out; `reason` is the merge's.
QString wouldBeLeftOut(const QString &reason);
// An imported dictionary whose last write was cut off: its journal can only be played back by
// a program that may write it.
QString writeCutOff();
QString noPassword();

// A copy onto the very file it copies.
QString alreadyInDictFolder();
QString exportOntoItself();
QString targetIsAFolder();
// A device, a pipe or a socket of that name.
QString targetIsNoFile();
QString nameTooLong();

QString editorMissing();
QString editorNotStarted();

} // namespace FailureReasons
