#include "FoldedNeedle.h"

#include "TextComparison.h"

#include <QChar>
#include <QList>
#include <algorithm>
#include <array>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include <unordered_map>

namespace {

// Every character (below U+20000, where all cased scripts live) that folds onto another one,
// listed under the character it folds onto.
const std::unordered_map<char32_t, std::vector<char32_t>> &foldSources()
{
    static const auto table = [] {
        std::unordered_map<char32_t, std::vector<char32_t>> map;
        for (char32_t cp = 0x80; cp < 0x20000; ++cp) {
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

constexpr std::array<unsigned char, 256> makeLowerTable()
{
    std::array<unsigned char, 256> t{};
    for (int i = 0; i < 256; ++i)
        t[size_t(i)] = (i >= 'A' && i <= 'Z') ? char(i + 32) : char(i);
    return t;
}
constexpr std::array<unsigned char, 256> Lower = makeLowerTable();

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
    , m_hasReplacement(text.contains(QChar::ReplacementCharacter))
{
    for (const char c : std::as_const(m_bytes))
        if (c >= 'a' && c <= 'z')
            m_hasAsciiLetter = true;
    while (m_anchor + 1 < m_bytes.size() && (uchar(m_bytes[m_anchor + 1]) & 0xC0) == 0x80)
        ++m_anchor;
    const QString folded = QString::fromUtf8(m_bytes);
    const auto &sources = foldSources();
    for (const char32_t cp : folded.toUcs4()) {
        const auto it = sources.find(cp);
        if (it == sources.end())
            continue;
        for (const char32_t source : it->second) {
            const QByteArray bytes = utf8Of(source);
            if (std::find(m_foreignForms.begin(), m_foreignForms.end(), bytes) == m_foreignForms.end())
                m_foreignForms.push_back(bytes);
        }
    }
}

qsizetype FoldedNeedle::findFast(QByteArrayView utf8, qsizetype from) const
{
    const qsizetype n = m_bytes.size();
    const qsizetype size = utf8.size();
    if (n == 0)
        return from <= size ? from : -1;
    if (from < 0 || size - from < n)
        return -1;
    const auto *hay = reinterpret_cast<const unsigned char *>(utf8.data());
    const auto *needle = reinterpret_cast<const unsigned char *>(m_bytes.constData());
    const unsigned char first = needle[0];
    const unsigned char last = needle[n - 1];
    // A letter's byte is compared with bit 5 set, which folds "A".."Z" onto "a".."z" and
    // nothing else onto a letter; every other byte is compared as it is.
    const unsigned char firstFold = (first >= 'a' && first <= 'z') ? 0x20 : 0;
    const unsigned char lastFold = (last >= 'a' && last <= 'z') ? 0x20 : 0;
    const qsizetype lastStart = size - n; // the last place where the needle fits
    if (!m_hasAsciiLetter) {
        // Jump between the places of one byte (the end of the first character: the lead
        // bytes of kana and kanji repeat everywhere) and compare the whole needle there.
        const qsizetype anchor = m_anchor;
        for (qsizetype at = from; at <= lastStart;) {
            const auto *hit = static_cast<const unsigned char *>(
                std::memchr(hay + at + anchor, needle[anchor], size_t(lastStart - at + 1)));
            if (!hit)
                return -1;
            const qsizetype start = (hit - hay) - anchor;
            if (std::memcmp(hay + start, needle, size_t(n)) == 0)
                return start + n;
            at = start + 1;
        }
        return -1;
    }
    qsizetype i = from;
#ifdef __SSE2__
    // Sixteen places at a time: the first and the last byte must both fit.
    const __m128i firstBytes = _mm_set1_epi8(char(first));
    const __m128i lastBytes = _mm_set1_epi8(char(last));
    const __m128i firstMask = _mm_set1_epi8(char(firstFold));
    const __m128i lastMask = _mm_set1_epi8(char(lastFold));
    for (; i + 15 <= lastStart; i += 16) {
        const __m128i a = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i *>(hay + i)), firstMask);
        const __m128i b = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i *>(hay + i + n - 1)), lastMask);
        unsigned mask = unsigned(_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, firstBytes), _mm_cmpeq_epi8(b, lastBytes))));
        while (mask) {
            const qsizetype at = i + __builtin_ctz(mask);
            if (sameFolded(hay + at + 1, needle + 1, n - 2 > 0 ? n - 2 : 0))
                return at + n;
            mask &= mask - 1;
        }
    }
#endif
    for (; i <= lastStart; ++i) {
        if ((hay[i] | firstFold) == first && (hay[i + n - 1] | lastFold) == last
            && sameFolded(hay + i + 1, needle + 1, n - 2 > 0 ? n - 2 : 0))
            return i + n;
    }
    return -1;
}

bool FoldedNeedle::startsWithFast(QByteArrayView utf8) const
{
    return utf8.size() >= m_bytes.size()
        && sameFolded(reinterpret_cast<const unsigned char *>(utf8.data()),
                      reinterpret_cast<const unsigned char *>(m_bytes.constData()), m_bytes.size());
}

bool FoldedNeedle::endsWithFast(QByteArrayView utf8) const
{
    return utf8.size() >= m_bytes.size()
        && sameFolded(reinterpret_cast<const unsigned char *>(utf8.data() + utf8.size() - m_bytes.size()),
                      reinterpret_cast<const unsigned char *>(m_bytes.constData()), m_bytes.size());
}

bool FoldedNeedle::equalsFast(QByteArrayView utf8) const
{
    return utf8.size() == m_bytes.size() && startsWithFast(utf8);
}

bool FoldedNeedle::needsDecoding(QByteArrayView utf8) const
{
    // An empty stored field may come as a null pointer, which memmem must not get.
    if (utf8.isEmpty())
        return false;
    for (const QByteArray &form : m_foreignForms)
        if (memmem(utf8.data(), size_t(utf8.size()), form.constData(), size_t(form.size())))
            return true;
    return false;
}

bool FoldedNeedle::equals(QByteArrayView utf8) const
{
    if (equalsFast(utf8))
        return true;
    if (needsDecoding(utf8) && TextComparison::equal(utf8, m_text))
        return true;
    // A needle taken from a page holds U+FFFD where the stored text had broken UTF-8: it
    // matches the stored text read the way the page was made.
    return m_hasReplacement && TextComparison::equal(QString::fromUtf8(utf8), m_text);
}
