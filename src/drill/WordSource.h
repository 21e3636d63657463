#pragma once

#include "dictfile/DictionaryFile.h"

#include <QString>

// Which Japanese-to-Chinese entries a word source selects: "全部" every one; any other text
// (the empty text and "全部 " included) the entries whose categories (`fenlei`, as stored)
// contain it, pattern characters ("*", "?", "#", "[") keeping their pattern meaning and
// letter case ignored. An entry without categories (Null) is never in a category, and a
// malformed pattern selects nothing.
DictionaryFile::RecordFilter WordSourceFilter(const QString &source);
