#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <vector>

// A text looked for in stored UTF-8 under the database's text comparison (equal ignoring
// letter case), without decoding the stored bytes where that can be avoided: the bytes are
// compared as they are, with ASCII letters folded on the fly. Only a stored character from
// outside ASCII that folds onto one of the needle's characters (the Kelvin sign for "k",
// "Ａ" for "ａ") escapes that comparison; needsDecoding() tells when a text holds one.
class FoldedNeedle
{
public:
    FoldedNeedle() = default;
    explicit FoldedNeedle(QStringView text);

    bool isEmpty() const { return m_bytes.isEmpty(); }
    qsizetype byteLength() const { return m_bytes.size(); }
    // False when some character outside ASCII folds onto one of the needle's characters
    // without being it: only then can the fast comparison miss a match.
    bool fastIsExact() const { return m_foreignForms.empty(); }
    const QString &text() const { return m_text; }

    // Byte offset just behind the first occurrence at or after `from`, or -1.
    qsizetype findFast(QByteArrayView utf8, qsizetype from = 0) const;
    bool startsWithFast(QByteArrayView utf8) const;
    bool endsWithFast(QByteArrayView utf8) const;
    bool equalsFast(QByteArrayView utf8) const;

    // True when the fast comparison may have missed a match in `utf8`.
    bool needsDecoding(QByteArrayView utf8) const;

    // Whole-text equality under the database's comparison.
    bool equals(QByteArrayView utf8) const;

private:
    QString m_text;
    QByteArray m_bytes;                     // the needle case-folded, as UTF-8
    bool m_hasAsciiLetter = false;
    bool m_hasReplacement = false; // U+FFFD: the needle may stand for broken stored UTF-8
    qsizetype m_anchor = 0; // the byte looked for first: the end of the first character
    std::vector<QByteArray> m_foreignForms; // UTF-8 of other characters folding onto one of ours
};
