#pragma once

#include <QString>

// Marks the searched words in finished page HTML. The pattern's parts between "*" are
// looked for in order, each behind the last occurrence of the one before (exact, case
// sensitive); an occurrence is marked only where it stands in text content: never inside
// a tag or a character reference, nor behind the last tag.
QString HighlightMatches(const QString &html, const QString &pattern);
