/*
 * Compares a text with a pattern from left to right, backtracking only to the latest star.
 * MatchesExactly steps through both by UTF-16 unit and hands each non-empty bracket list to
 * listAccepts, which returns the verdict and where the pattern goes on. A next of -1 from there
 * fails the whole match, even if a star could still be retried.
 */
#include "ExactPattern.h"

#include <QString>

namespace {

// Does the bracket list starting at `pattern[open]` accept `c`? `next` is set behind the
// closing "]"; false with next = -1 when the list is not closed or a range runs backwards.
bool listAccepts(QStringView pattern, qsizetype open, char32_t c, qsizetype &next)
{
    const qsizetype close = pattern.indexOf(u']', open + 1);
    next = -1;
    if (close < 0)
        return false;
    QStringView list = pattern.mid(open + 1, close - open - 1);
    bool negated = false;
    if (list.startsWith(u'!')) {
        negated = true;
        list = list.mid(1);
    }
    bool found = false;
    for (qsizetype k = 0; k < list.size(); ++k) {
        // A dash with nothing behind it stands for itself, as in "[a-]".
        if (k + 2 < list.size() && list[k + 1] == u'-') {
            if (list[k] > list[k + 2])
                return false;
            found = found || (c >= list[k].unicode() && c <= list[k + 2].unicode());
            k += 2;
        } else {
            found = found || c == list[k].unicode();
        }
    }
    next = close + 1;
    // With nothing listed, found stays false, so "[!]" accepts any character.
    return found != negated;
}

} // namespace

bool MatchesExactly(QStringView text, QStringView pattern)
{
    qsizetype t = 0, p = 0;
    qsizetype starPattern = -1, starText = 0;
    while (t < text.size() || p < pattern.size()) {
        if (p < pattern.size()) {
            const QChar pc = pattern[p];
            if (pc == u'*') {
                starPattern = p++;
                starText = t;
                continue;
            }
            // Tested before the text length, so that it also passes at the end of the text.
            if (pc == u'[' && pattern.mid(p).startsWith(u"[]")) {
                p += 2; // an empty list matches the empty text
                continue;
            }
            if (t < text.size()) {
                const QChar tc = text[t];
                bool ok = false;
                qsizetype next = p + 1;
                if (pc == u'?')
                    ok = true;
                else if (pc == u'#')
                    ok = tc.isDigit() && tc.unicode() < 0x80;
                else if (pc == u'[') {
                    ok = listAccepts(pattern, p, tc.unicode(), next);
                    if (next < 0)
                        return false;
                } else
                    ok = pc == tc;
                if (ok) {
                    ++t;
                    p = next;
                    continue;
                }
            }
        }
        // The latest star takes one more character and the rest is retried: "aab" against "*ab"
        // fails at the second "a" with starText 0, then matches from 1.
        if (starPattern >= 0 && starText < text.size()) {
            p = starPattern + 1;
            t = ++starText;
            continue;
        }
        return false;
    }
    return true;
}
