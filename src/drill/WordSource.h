#pragma once

#include "dictfile/DictionaryFile.h"

#include <QString>
#include <QStringList>

// Which Japanese-to-Chinese entries a word source selects: "全部" every one; "生词本" those
// whose notebook key is among `notebookKeys`; any other text (the empty text and "全部 "
// included) the entries whose categories (`fenlei`, as stored) contain it, pattern
// characters ("*", "?", "#", "[") keeping their pattern meaning and letter case ignored. An
// entry without categories (Null) is never in a category, and a malformed pattern selects
// nothing.
DictionaryFile::RecordFilter WordSourceFilter(const QString &source, const QStringList &notebookKeys = {});

// The entries whose key (reading, "%", written form, "|RH"; as stored) is one of `keys`, with
// the keys' link escaping undone and compared as the notebook compares keys (letter case
// ignored). Keys of Chinese-to-Japanese entries never match; nor does an entry without a
// reading.
DictionaryFile::RecordFilter NotebookWordFilter(const QStringList &keys);
