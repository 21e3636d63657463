#pragma once

#include "FoldedNeedle.h"
#include "LikePattern.h"

#include <QByteArrayView>
#include <QString>
#include <vector>

// One criterion on a stored text field, under the database's comparison and pattern
// match: "is like `*` q `*`", "is like q" or "equals q". The common shapes (q without
// pattern characters, or words joined by "*") are answered on the stored bytes; everything
// else goes through the one pattern matcher.
class TextCriterion
{
public:
    static TextCriterion contains(const QString &query); // like "*" + query + "*"
    static TextCriterion like(const QString &pattern);   // like pattern
    static TextCriterion equals(const QString &text);    // = text

    // False for a malformed pattern, which matches nothing.
    bool isValid() const { return m_valid; }
    QString errorString() const { return m_like.errorString(); }

    bool matches(QByteArrayView utf8) const;

    // For "like `*` w1 `*` w2 ... `*`" whose words the fast comparison finds exactly: the
    // words in order. Such a criterion can be looked for across many texts at once.
    bool isWordChain() const;
    const std::vector<FoldedNeedle> &words() const { return m_parts; }
    // For "like" and "equals": the literal text that a matching field starts with (the
    // whole text for "equals"), when the fast comparison finds it exactly; else null.
    const FoldedNeedle *exactHead() const;

private:
    enum class Kind { Chain, Like, Equal };

    Kind m_kind = Kind::Like;
    bool m_valid = true;
    std::vector<FoldedNeedle> m_parts; // Chain: the words in order; Like: its literal head
    LikePattern m_like;                // Chain and Like; the exact answer
    FoldedNeedle m_equal;
    FoldedNeedle m_tail; // Like: the literal text a match ends with (after the last wildcard)
};
