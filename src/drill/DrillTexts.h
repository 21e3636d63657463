#pragma once

#include "ExampleSplitter.h"

#include <QString>

struct EntryRecord;

// What the drill types and speaks of one entry (fields as stored). Language marks are taken
// out of the texts first: they are no part of what is read.

// The reading, then the written form in brackets when there is one.
QString WordTickerText(const EntryRecord &entry);
// The read-aloud text of a word: its written form without origin tags, Latin letters, blanks
// and brackets, or the reading when nothing of it is left; "～" and "…" left out, "/" read as
// a pause, in display form.
QString MakeDrillSpeechText(const QString &kana, const QString &written);
// The read-aloud text of a word; its accent is not read.
QString WordSpeechText(const EntryRecord &entry);
// The parts of speech one after the other: the first marker left out, the others "；", the
// brackets, periods and digits removed.
QString PartOfSpeechText(const EntryRecord &entry);
// The senses the same way, from the first sense marker on.
QString MeaningText(const EntryRecord &entry);
// The examples and their translations.
ExampleList EntryExamples(const EntryRecord &entry);
// The read-aloud text of an example.
QString ExampleSpeechText(const QString &example);

// The notices are short, one sentence each, as the ticker shows a few characters at a time;
// a file is named by its name, never its path.

// Shown while the word list is being built.
QString BuildingNotice();
// Shown when the word list is there, and whenever nothing else is.
QString ReadyText();
// Typed when the word list is empty, or could not be built (`failure` says why). A notebook
// that cannot be read (`ofNotebook`) is said apart from the dictionary.
QString EmptyListNotice();
QString FailedListNotice(const QString &failure, bool ofNotebook = false);
// No program of the desktop opens the file `path` (the help).
QString NotOpenedNotice(const QString &path);
// A page of the drill's own is missing from the installation, or something that is no
// regular file (a FIFO, a folder) is there under its name.
QString MissingPageNotice(const QString &path);
// The same, said by the start when it cannot go on (the page named by its path).
QString MissingPageText(const QString &path);

// The notebook marks, about the word `entry` (its reading and written form as the ticker
// shows a word).
QString NotebookAddQuestion(const EntryRecord &entry);
QString NotebookRemoveQuestion(const EntryRecord &entry);
// Put in front of what is being typed when the word is in the notebook already.
QString AlreadyInNotebookNotice(const EntryRecord &entry);
// Yes to a removal whose row someone else removed meanwhile.
QString RemovedMeanwhileNotice();
// The notebook could not be read or written; `failure` says why.
QString NotebookFailureNotice(const QString &failure);
