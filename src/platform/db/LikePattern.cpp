/*
 * Turns a pattern with "*", "?", "#" and "[...]" into tokens once, then tests whole texts against
 * them. Pattern and text are both case-folded into code points, so matching ignores case and one
 * character is one element. The constructor parses and then calls findShape(), which spots
 * patterns that a plain string comparison can answer; matchFolded() walks the tokens for the rest.
 * A pattern that cannot be parsed matches nothing.
 */
#include "LikePattern.h"

#include "CodePoints.h"
#include "TextComparison.h"

#include <string_view>

namespace {

std::u32string foldedCodePoints(QStringView text)
{
    std::u32string out;
    out.reserve(size_t(text.size()));
    for (qsizetype pos = 0; pos < text.size();)
        out.push_back(TextComparison::foldCase(CodePoints::nextUtf16(text, pos)));
    return out;
}

} // namespace

// Both ends of a range belong to it. With no ranges and negated set, as from "[!]", any one
// character passes.
bool LikePattern::CharSet::contains(char32_t folded) const
{
    bool found = false;
    for (const auto &range : ranges) {
        if (folded >= range.first && folded <= range.second) {
            found = true;
            break;
        }
    }
    return found != negated;
}

bool LikePattern::fail(const QString &why)
{
    m_valid = false;
    m_error = why;
    m_tokens.clear();
    m_sets.clear();
    return false;
}

LikePattern::LikePattern(QStringView pattern)
{
    m_valid = true;
    m_error.clear();
    const std::u32string p = foldedCodePoints(pattern);
    for (size_t i = 0; i < p.size(); ++i) {
        const char32_t c = p[i];
        if (c == U'*') {
            // A run of stars means the same as one, and findShape() relies on finding at most one
            // at each end.
            if (m_tokens.empty() || m_tokens.back().kind != Kind::Star)
                m_tokens.push_back({Kind::Star});
        } else if (c == U'?') {
            m_tokens.push_back({Kind::AnyChar});
        } else if (c == U'#') {
            m_tokens.push_back({Kind::Digit});
        } else if (c == U'[') {
            // The first "]" closes the list, so "]" cannot be a member: "[]]" is an empty list
            // followed by a literal "]".
            const size_t close = p.find(U']', i + 1);
            if (close == std::u32string::npos) {
                fail(QStringLiteral("a \"[\" is not closed by \"]\""));
                return;
            }
            std::u32string list = p.substr(i + 1, close - i - 1);
            i = close;
            CharSet set;
            if (!list.empty() && list.front() == U'!') {
                set.negated = true;
                list.erase(0, 1);
            }
            if (list.empty() && !set.negated)
                continue; // "[]" matches the empty text
            for (size_t k = 0; k < list.size(); ++k) {
                // A hyphen makes a range only between two characters. "a-c-e" gives the range a to
                // c, then "-" and "e" as single members; in "a-" the hyphen stands for itself.
                const bool isRange = k + 2 < list.size() && list[k + 1] == U'-';
                if (isRange) {
                    const char32_t low = list[k];
                    const char32_t high = list[k + 2];
                    if (low > high) {
                        fail(QStringLiteral("the range in \"[...]\" runs backwards"));
                        return;
                    }
                    set.ranges.emplace_back(low, high);
                    k += 2;
                } else {
                    set.ranges.emplace_back(list[k], list[k]);
                }
            }
            m_sets.push_back(std::move(set));
            m_tokens.push_back({Kind::Set, 0, int(m_sets.size() - 1)});
        } else {
            m_tokens.push_back({Kind::Literal, c});
        }
    }
    findShape();
}

// Literals with a star at either end need no token walk: "*abc*" has five tokens, of which 1 to 3
// become m_literal, and the shape is Contains. A lone "*" becomes Suffix with an empty literal,
// which fits every text; an empty pattern is Whole and fits only the empty text.
void LikePattern::findShape()
{
    const bool starFirst = !m_tokens.empty() && m_tokens.front().kind == Kind::Star;
    const bool starLast = m_tokens.size() > 1 && m_tokens.back().kind == Kind::Star;
    const size_t from = starFirst ? 1 : 0;
    const size_t to = m_tokens.size() - (starLast ? 1 : 0);
    for (size_t i = from; i < to; ++i) {
        if (m_tokens[i].kind != Kind::Literal)
            return;
        m_literal.push_back(m_tokens[i].ch);
    }
    m_shape = starFirst ? (starLast ? Shape::Contains : Shape::Suffix)
                        : (starLast ? Shape::Prefix : Shape::Whole);
}

bool LikePattern::matchOne(const Token &token, char32_t folded) const
{
    switch (token.kind) {
    case Kind::Literal:
        return token.ch == folded;
    case Kind::AnyChar:
        return true;
    case Kind::Digit:
        return folded >= U'0' && folded <= U'9';
    case Kind::Set:
        return m_sets[size_t(token.set)].contains(folded);
    case Kind::Star:
        break;
    }
    return false;
}

// Every token but "*" takes exactly one character, so one remembered star is enough.
bool LikePattern::matchFolded(const std::u32string &text) const
{
    const std::u32string_view view(text);
    switch (m_shape) {
    case Shape::Whole:
        return view == m_literal;
    case Shape::Prefix:
        return view.substr(0, m_literal.size()) == m_literal;
    case Shape::Suffix:
        // The size check comes first, because the subtraction would wrap round for a text shorter
        // than the literal.
        return view.size() >= m_literal.size() && view.substr(view.size() - m_literal.size()) == m_literal;
    case Shape::Contains:
        return view.find(m_literal) != std::u32string_view::npos;
    case Shape::General:
        break;
    }
    const size_t tokenCount = m_tokens.size();
    size_t t = 0, s = 0;
    // SIZE_MAX means no star has been met yet; starText is where the text after the star's share
    // begins.
    size_t starToken = SIZE_MAX, starText = 0;
    while (s < text.size()) {
        if (t < tokenCount && m_tokens[t].kind == Kind::Star) {
            starToken = t++;
            starText = s;
        } else if (t < tokenCount && matchOne(m_tokens[t], text[s])) {
            ++t;
            ++s;
        } else if (starToken != SIZE_MAX) {
            // On a mismatch the last star takes one more character and the tokens after it start
            // again. With "*a#" on "aa1", "#" fails on the second "a", the star takes the first,
            // and "a1" then fits.
            t = starToken + 1;
            s = ++starText;
        } else {
            return false;
        }
    }
    // The text is used up; stars left over match the empty rest, any other token does not.
    while (t < tokenCount && m_tokens[t].kind == Kind::Star)
        ++t;
    return t == tokenCount;
}

bool LikePattern::matches(QStringView text) const
{
    if (!m_valid)
        return false;
    return matchFolded(foldedCodePoints(text));
}

bool LikePattern::matches(QByteArrayView utf8) const
{
    if (!m_valid)
        return false;
    // Kept between calls to reuse its memory, one for each thread so that threads can match at the
    // same time.
    thread_local std::u32string buffer;
    // Bytes are an upper bound for code points: a two-byte character fills one element, and the
    // resize after the loop cuts off the rest.
    buffer.resize(size_t(utf8.size()));
    size_t n = 0;
    const char *bytes = utf8.data();
    for (qsizetype pos = 0; pos < utf8.size();) {
        const unsigned char b = static_cast<unsigned char>(bytes[pos]);
        if (b < 0x80) { // the common case, folded here
            buffer[n++] = (b >= 'A' && b <= 'Z') ? char32_t(b + 32) : char32_t(b);
            ++pos;
        } else {
            buffer[n++] = TextComparison::foldCase(CodePoints::nextUtf8(utf8, pos));
        }
    }
    buffer.resize(n);
    return matchFolded(buffer);
}
