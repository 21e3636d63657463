#pragma once

#include <QStringView>

// The wildcard pattern (`*`, `?`, `#`, `[list]`, `[!list]`, ranges) compared character by
// character, letter case and width as written. The result lists group their rows with it;
// the lookups themselves use the database's pattern match, which ignores case. A malformed
// pattern matches nothing.
bool MatchesExactly(QStringView text, QStringView pattern);
