#pragma once

#include <QString>

// Marks the searched words in finished page HTML. The pattern's parts between "*" are
// looked for in order, each behind the last occurrence of the one before (exact, case
// sensitive); an occurrence is marked only where it stands wholly in text content: never
// inside or across a tag (quoted attribute values included), a comment, a raw-text element or
// a character reference, nor behind the last tag. Linear in the length of the page.
QString HighlightMatches(const QString &html, const QString &pattern);
