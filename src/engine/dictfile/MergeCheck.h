#pragma once

#include "DictionaryFile.h"

#include <QString>

class Database;
class FieldLimits;

// Whether the dictionary file in schema `schema` ("main", "src": the program's own name) of
// `db` can join the merged dictionary: it is a dictionary of this installation
// (DictionaryFile::CheckDictionary), its text is UTF-8 as the template's, and every row fits
// `limits` (the template's) with `hanri` 0, 1 or none. The merge leaves out, and the
// manager does not import, a file that fails: both ask here.
//
// An empty text when it can; otherwise why not, in words for the user. `failure` says which
// kind of file failed the dictionary check (None when it passed and failed later);
// `errorCode` is SQLite's code of a failure to read (0 when the file was read).
QString CheckMergeable(Database &db, const QString &schema, const QString &password, const FieldLimits &limits,
                       DictionaryFile::OpenFailure *failure = nullptr, int *errorCode = nullptr);
