#pragma once

#include "DictionaryFile.h"

#include <QString>

struct MergeOutcome;

// What the merge tells the user, in Chinese: why a file was left out, and the message the
// programs show once the merge is over.
namespace MergeReport {

// Why a file was left out, from the problem DictionaryFile::CheckDictionary found in it and
// SQLite's code of the failure behind it (0 when none).
QString reasonForCheck(const QString &problem, int errorCode);

// Why a file was left out when SQLite failed to read it.
QString reasonForError(int errorCode);

// A failure reading the file that may pass (it is in use, cannot be opened right now): the
// set is merged again at the next start rather than taken as done.
bool isPassing(int errorCode);

// The merge's message after a rebuild that left files out, or after a failed merge (the
// previous merged dictionary stays); an empty text when there is nothing to say. HTML:
// file names are escaped.
QString message(const MergeOutcome &outcome);

// The title of that message.
QString title();

// Why a program could not open the merged dictionary after the merge took it as it was (a
// damage the merge's check does not see), with what happens next (ForgetMergedDictionary
// has it merged again at the next start). Empty for a failure that is no fault of the file.
QString mergedDictionaryUnreadable(DictionaryFile::OpenFailure failure);

} // namespace MergeReport
