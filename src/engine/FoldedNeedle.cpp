/*
 * Looks for a text in UTF-8 bytes without regard to case, and without decoding them where it can.
 * The constructor folds the needle once; the fast methods then compare bytes, lowering just A to Z
 * of the stored text. Other characters that fold onto one of the needle's are kept as byte forms,
 * and needsDecoding tells whether a stored text holds one. If it does, a fast miss is not final
 * and the slower comparison must decide, as in equals.
 */
#include "FoldedNeedle.h"

#include "TextComparison.h"

#include <QChar>
#include <QList>
#include <algorithm>
#include <array>
#include <cstring>
#include <unordered_map>

namespace {

// Every character (below U+20000, where all cased scripts live) that folds onto another one,
// listed under the character it folds onto.
const std::unordered_map<char32_t, std::vector<char32_t>> &foldSources()
{
    // Built on the first call and only read afterwards; the loop starts at 0x80 because the Lower
    // table deals with ASCII capitals.
    static const auto table = [] {
        std::unordered_map<char32_t, std::vector<char32_t>> map;
        for (char32_t cp = 0x80; cp < 0x20000; ++cp) {
            // Surrogates are not characters and have no UTF-8 form.
            if (cp >= 0xD800 && cp <= 0xDFFF)
                continue;
            const char32_t folded = TextComparison::foldCase(cp);
            if (folded != cp)
                map[folded].push_back(cp);
        }
        return map;
    }();
    return table;
}

QByteArray utf8Of(char32_t cp)
{
    return QString::fromUcs4(&cp, 1).toUtf8();
}

// Bytes from 0x80 up map to themselves, so the parts of multi-byte characters stay as they are.
constexpr std::array<unsigned char, 256> makeLowerTable()
{
    std::array<unsigned char, 256> t{};
    for (int i = 0; i < 256; ++i)
        t[size_t(i)] = (i >= 'A' && i <= 'Z') ? char(i + 32) : char(i);
    return t;
}
constexpr std::array<unsigned char, 256> Lower = makeLowerTable();

// Lowers just the stored side, so a capital in `needle` would never match. Both sides must hold n
// bytes.
bool sameFolded(const unsigned char *stored, const unsigned char *needle, qsizetype n)
{
    for (qsizetype k = 0; k < n; ++k)
        if (Lower[stored[k]] != needle[k])
            return false;
    return true;
}

} // namespace

FoldedNeedle::FoldedNeedle(QStringView text)
    : m_text(text.toString())
    , m_bytes(TextComparison::folded(text).toUtf8())
{
    for (const char c : std::as_const(m_bytes))
        if (c >= 'a' && c <= 'z')
            m_hasAsciiLetter = true;
    const QString folded = QString::fromUtf8(m_bytes);
    const auto &sources = foldSources();
    for (const char32_t cp : folded.toUcs4()) {
        const auto it = sources.find(cp);
        if (it == sources.end())
            continue;
        // If É (C3 89) folds onto é, a needle with é keeps C3 89 here, once even when é occurs
        // twice.
        for (const char32_t source : it->second) {
            const QByteArray bytes = utf8Of(source);
            if (std::find(m_foreignForms.begin(), m_foreignForms.end(), bytes) == m_foreignForms.end())
                m_foreignForms.push_back(bytes);
        }
    }
}

// Returns the place just after the first match at or after `from`, or -1: for the needle "ab",
// "xAb" from 0 gives 3. An empty needle matches at `from` itself. `from` must not be negative.
qsizetype FoldedNeedle::findFast(QByteArrayView utf8, qsizetype from) const
{
    const qsizetype n = m_bytes.size();
    const qsizetype size = utf8.size();
    if (n == 0)
        return from <= size ? from : -1;
    if (size - from < n)
        return -1;
    const auto *hay = reinterpret_cast<const unsigned char *>(utf8.data());
    const auto *needle = reinterpret_cast<const unsigned char *>(m_bytes.constData());
    // Without a letter there is no case to lower, so an exact byte search will do.
    if (!m_hasAsciiLetter) {
        const void *hit = memmem(hay + from, size_t(size - from), needle, size_t(n));
        return hit ? (static_cast<const unsigned char *>(hit) - hay) + n : -1;
    }
    // Jump between the places of the first byte in either case.
    const unsigned char first = needle[0];
    const unsigned char firstUpper = (first >= 'a' && first <= 'z') ? first - 32 : first;
    // One past the last place where n bytes still fit.
    const unsigned char *end = hay + size - n + 1;
    for (const unsigned char *p = hay + from; p < end; ++p) {
        const auto *lower = static_cast<const unsigned char *>(std::memchr(p, first, size_t(end - p)));
        const unsigned char *candidate = lower ? lower : end;
        if (firstUpper != first) {
            // Searched just up to the lower-case hit, so the nearer of the two wins.
            const auto *upper = static_cast<const unsigned char *>(
                std::memchr(p, firstUpper, size_t(candidate - p)));
            if (upper)
                candidate = upper;
        }
        if (candidate >= end)
            return -1;
        if (sameFolded(candidate + 1, needle + 1, n - 1))
            return (candidate - hay) + n;
        // The loop's ++p then steps one byte past the failed candidate.
        p = candidate;
    }
    return -1;
}

bool FoldedNeedle::startsWithFast(QByteArrayView utf8) const
{
    return utf8.size() >= m_bytes.size()
        && sameFolded(reinterpret_cast<const unsigned char *>(utf8.data()),
                      reinterpret_cast<const unsigned char *>(m_bytes.constData()), m_bytes.size());
}

bool FoldedNeedle::equalsFast(QByteArrayView utf8) const
{
    return utf8.size() == m_bytes.size() && startsWithFast(utf8);
}

bool FoldedNeedle::needsDecoding(QByteArrayView utf8) const
{
    for (const QByteArray &form : m_foreignForms)
        if (memmem(utf8.data(), size_t(utf8.size()), form.constData(), size_t(form.size())))
            return true;
    return false;
}

bool FoldedNeedle::equals(QByteArrayView utf8) const
{
    if (equalsFast(utf8))
        return true;
    return needsDecoding(utf8) && TextComparison::equal(utf8, m_text);
}
