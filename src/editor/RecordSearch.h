#pragma once

#include <QString>

class DictionaryFile;

// The editor's forward search over its open file: the position of the first record after
// `start`, in the record set's order, whose reading, written form, senses, examples,
// translations and extra material, joined in this order, are like "*" `text` "*" (`text` in
// store form; its "*", "?", "#" and "[" keep their pattern meaning; letter case is ignored).
// A Null field reads as empty. The record at `start` and those before it are never
// searched, and the search does not wrap. -1 when nothing matches, also for a malformed
// pattern.
int SearchForward(const DictionaryFile &file, int start, const QString &text);
