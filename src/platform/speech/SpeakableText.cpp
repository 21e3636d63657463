#include "SpeakableText.h"

#include <QList>

#include <unicode/uchar.h>

#include <cmath>

namespace {

// What a character leaves between the words around it.
enum class Gap { None, Blank, Pause };

bool isWordCharacter(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier: // ー, 々, ゝ
    case QChar::Letter_Other:
    case QChar::Mark_NonSpacing: // combining sound marks
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Number_DecimalDigit:
    case QChar::Number_Letter: // 〇, Roman numerals
    case QChar::Number_Other:
        return true;
    default:
        return false;
    }
}

bool isPause(char32_t c)
{
    static const QList<char32_t> pauses{U'、', U'。', U'，', U'．', U'；', U'：', U'！', U'？', U'､', U'｡',
                                        U',',  U'.',  U';',  U':',  U'!',  U'?'};
    return pauses.contains(c);
}

bool isDigit(char32_t c)
{
    return QChar::category(c) == QChar::Number_DecimalDigit;
}

bool isComma(char32_t c)
{
    return c == U',' || c == U'，';
}

bool isPoint(char32_t c)
{
    return c == U'.' || c == U'．';
}

// A piece of the text: one character, or a number written as one character ("⑫"), which
// is spoken as its digits, on its own.
struct Piece
{
    char32_t character = 0;
    QString number;
};

// The value of a number written as one character, in digits: Unicode gives each such
// character its value (① 1, ⑴ 1, ⒛ 20, ㈠ 1, ㊉ 10, ❿ 10, ⓫ 11, ² 2), whether or not its
// compatibility form spells the digits. Empty for a value that is no whole number (½).
QString wholeValueDigits(char32_t c)
{
    const double value = u_getNumericValue(UChar32(c));
    if (value == U_NO_NUMERIC_VALUE || value < 0 || value > 1e15 || value != std::floor(value))
        return QString();
    return QString::number(qint64(value));
}

// The text as pieces: a number in one character as its digits; any other number in one
// character (a fraction) as the characters of its compatibility form ("1⁄2").
QList<Piece> piecesOf(const QString &text)
{
    QList<Piece> pieces;
    const QList<uint> characters = text.toUcs4();
    pieces.reserve(characters.size());
    for (const uint c : characters) {
        if (QChar::category(c) == QChar::Number_Other) {
            const QString digits = wholeValueDigits(c);
            if (!digits.isEmpty()) {
                pieces.append({0, digits});
                continue;
            }
            const QString written = QString::fromUcs4(reinterpret_cast<const char32_t *>(&c), 1);
            const QString compatible = written.normalized(QString::NormalizationForm_KC);
            if (compatible != written) {
                for (const uint part : compatible.toUcs4())
                    pieces.append({part, QString()});
                continue;
            }
        }
        pieces.append({c, QString()});
    }
    return pieces;
}

bool isDigitAt(const QList<Piece> &pieces, qsizetype i)
{
    return i >= 0 && i < pieces.size() && pieces.at(i).number.isEmpty() && isDigit(pieces.at(i).character);
}

// A comma that groups the thousands of a number: a digit before it, three after it, and no
// fourth.
bool isThousandsComma(const QList<Piece> &pieces, qsizetype i)
{
    return isComma(pieces.at(i).character) && isDigitAt(pieces, i - 1) && isDigitAt(pieces, i + 1)
        && isDigitAt(pieces, i + 2) && isDigitAt(pieces, i + 3) && !isDigitAt(pieces, i + 4);
}

bool isDecimalPoint(const QList<Piece> &pieces, qsizetype i)
{
    return isPoint(pieces.at(i).character) && isDigitAt(pieces, i - 1) && isDigitAt(pieces, i + 1);
}

// The words as they are spoken, with one mark wherever something stood between them.
class SpokenWords
{
public:
    explicit SpokenWords(qsizetype size) { m_text.reserve(size); }

    void add(char32_t c)
    {
        // Digits after a number of its own are another number.
        if (m_afterNumber && isDigit(c))
            blank();
        putGap();
        m_text += QChar::fromUcs4(c);
        m_afterDigit = isDigit(c);
        m_afterNumber = false;
    }

    void addNumber(const QString &digits)
    {
        if (m_afterDigit || m_afterNumber)
            blank();
        putGap();
        m_text += digits;
        m_afterDigit = false;
        m_afterNumber = true;
    }

    void pause() { m_gap = Gap::Pause; }
    void blank()
    {
        if (m_gap == Gap::None)
            m_gap = Gap::Blank;
    }

    QString text() const { return m_text; }

private:
    void putGap()
    {
        if (!m_text.isEmpty() && m_gap != Gap::None)
            m_text += m_gap == Gap::Pause ? QChar(u'、') : QChar(u' ');
        m_gap = Gap::None;
    }

    QString m_text;
    Gap m_gap = Gap::None;
    bool m_afterDigit = false;
    bool m_afterNumber = false;
};

} // namespace

QString SpeakableText(const QString &text)
{
    const QList<Piece> pieces = piecesOf(text);
    SpokenWords words(text.size());
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const Piece &piece = pieces.at(i);
        if (!piece.number.isEmpty()) {
            words.addNumber(piece.number);
            continue;
        }
        const char32_t c = piece.character;
        if (isThousandsComma(pieces, i))
            continue; // the digits on either side are one number
        if (isWordCharacter(c) || isDecimalPoint(pieces, i))
            words.add(c);
        else if (QChar::category(c) == QChar::Other_Format)
            continue; // inside a word, as if it were not there
        else if (isPause(c))
            words.pause();
        else
            words.blank();
    }
    return words.text();
}
