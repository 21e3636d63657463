#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <string>
#include <utility>
#include <vector>

// The one pattern matcher of the suite (the dictionary's pattern search, the drill's word
// sources), with these wildcards:
//   *        any run of characters, also none
//   ?        any one character
//   #        any one digit 0-9
//   [abc]    one of the listed characters; ranges such as [a-z]; "-" first or last is literal
//   [!abc]   one character not listed
//   []       nothing (matches the empty text at that place)
// Inside brackets "*", "?" and "#" stand for themselves; a "]" outside brackets is literal.
// Letter case is ignored (simple case folding). A pattern with an unclosed "[" or a
// descending range is malformed: it matches nothing, and errorString() says why.
class LikePattern
{
public:
    LikePattern() = default;
    explicit LikePattern(QStringView pattern);

    bool isValid() const { return m_valid; }
    QString errorString() const { return m_error; }

    bool matches(QStringView text) const;
    bool matches(QByteArrayView utf8) const;

private:
    enum class Kind { Literal, AnyChar, Digit, Set, Star };
    struct Token {
        Kind kind;
        char32_t ch = 0;  // Literal, folded
        int set = -1;     // index into m_sets
    };
    struct CharSet {
        bool negated = false;
        std::vector<std::pair<char32_t, char32_t>> ranges; // folded, inclusive
        bool contains(char32_t folded) const;
    };

    bool fail(const QString &why);
    bool matchOne(const Token &token, char32_t folded) const;
    bool matchFolded(const std::u32string &text) const;

    // Patterns of literals with "*" at neither, one or both ends are matched by comparing
    // or searching the literal text.
    enum class Shape { General, Whole, Prefix, Suffix, Contains };
    void findShape();

    std::vector<Token> m_tokens;
    Shape m_shape = Shape::General;
    std::u32string m_literal;
    std::vector<CharSet> m_sets;
    bool m_valid = false;
    QString m_error = QStringLiteral("empty pattern object");
};
