/*
 * Compares and folds texts one code point at a time, so that UTF-8 and UTF-16 input follow the
 * same rule. Each loop decodes with CodePoints, which moves the position on, and passes the result
 * through foldCase. The comparisons fold as they go and stop at the first difference, without
 * building folded copies.
 */
#include "TextComparison.h"

#include "CodePoints.h"

#include <QChar>
#include <string>

namespace TextComparison {

char32_t foldCase(char32_t codePoint)
{
    // ASCII is folded by arithmetic, without a Unicode lookup: 'A' (65) becomes 'a' (97).
    if (codePoint < 0x80)
        return (codePoint >= 'A' && codePoint <= 'Z') ? codePoint + 32 : codePoint;
    return QChar::toCaseFolded(codePoint);
}

QString folded(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype pos = 0; pos < text.size();) {
        const char32_t cp = foldCase(CodePoints::nextUtf16(text, pos));
        // A code point above U+FFFF takes two UTF-16 units: U+10400 folds to U+10428, written as
        // D801 DC28.
        if (QChar::requiresSurrogates(cp)) {
            out.append(QChar(QChar::highSurrogate(cp)));
            out.append(QChar(QChar::lowSurrogate(cp)));
        } else {
            out.append(QChar(char16_t(cp)));
        }
    }
    return out;
}

bool isFoldedUtf8(QByteArrayView utf8)
{
    for (qsizetype pos = 0; pos < utf8.size();) {
        const unsigned char b = static_cast<unsigned char>(utf8[pos]);
        // An ASCII byte is a whole code point, so it is judged without decoding.
        if (b < 0x80) {
            if (b >= 'A' && b <= 'Z')
                return false;
            ++pos;
            continue;
        }
        const char32_t cp = CodePoints::nextUtf8(utf8, pos);
        if (foldCase(cp) != cp)
            return false;
    }
    return true;
}

QByteArray foldedUtf8(QByteArrayView utf8)
{
    QByteArray out;
    // Only a first guess, as folding can change the length: the Kelvin sign (three bytes) folds to
    // "k" (one byte).
    out.reserve(utf8.size());
    for (qsizetype pos = 0; pos < utf8.size();)
        CodePoints::appendUtf8(out, foldCase(CodePoints::nextUtf8(utf8, pos)));
    return out;
}

bool equal(QStringView a, QStringView b)
{
    return compare(a, b) == 0;
}

bool equal(QByteArrayView utf8, QStringView text)
{
    qsizetype i = 0, j = 0;
    // The two positions move apart: "é" is two bytes in UTF-8 but one unit in UTF-16. The sizes
    // therefore say nothing about equality.
    while (i < utf8.size() && j < text.size()) {
        if (foldCase(CodePoints::nextUtf8(utf8, i)) != foldCase(CodePoints::nextUtf16(text, j)))
            return false;
    }
    return i == utf8.size() && j == text.size();
}

int compare(QStringView a, QStringView b)
{
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const char32_t x = foldCase(CodePoints::nextUtf16(a, i));
        const char32_t y = foldCase(CodePoints::nextUtf16(b, j));
        // Whole code points are compared, not UTF-16 units: U+FFFD sorts before U+1F600, although
        // that one's first unit, D83D, is smaller.
        if (x != y)
            return x < y ? -1 : 1;
    }
    // One text begins with the other, so the longer sorts later: "ab" comes before "ABC".
    if (i < a.size())
        return 1;
    return j < b.size() ? -1 : 0;
}

int compare(QByteArrayView utf8A, QByteArrayView utf8B)
{
    qsizetype i = 0, j = 0;
    while (i < utf8A.size() && j < utf8B.size()) {
        const char32_t x = foldCase(CodePoints::nextUtf8(utf8A, i));
        const char32_t y = foldCase(CodePoints::nextUtf8(utf8B, j));
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (i < utf8A.size())
        return 1;
    return j < utf8B.size() ? -1 : 0;
}

} // namespace TextComparison
