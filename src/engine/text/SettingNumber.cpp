/*
 * Reads a number from the start of a setting's text, and rounds a number to an int. The scanner
 * first copies the usable characters into a clean byte string, and only that string is given to
 * the C library for conversion. Rounding is a separate step that callers apply to the result when
 * they need a whole number.
 */
#include "SettingNumber.h"

#include <QByteArray>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdlib>

namespace {

bool isIgnored(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n');
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The characters of `text` that are not ignored, as far as they can still form a number.
class NumberScanner
{
public:
    explicit NumberScanner(QStringView text)
        : m_text(text)
    {
    }

    QByteArray leadingNumber()
    {
        QByteArray number;
        if (peek() == QLatin1Char('+') || peek() == QLatin1Char('-'))
            number += char(take().unicode());
        bool digits = false;
        while (isDigit(peek())) {
            number += char(take().unicode());
            digits = true;
        }
        if (peek() == QLatin1Char('.')) {
            number += char(take().unicode());
            while (isDigit(peek())) {
                number += char(take().unicode());
                digits = true;
            }
        }
        // A sign or a point alone is no number, so "-." gives an empty result, which SettingNumber
        // turns into 0.
        if (!digits)
            return QByteArray();
        if (peek() == QLatin1Char('e') || peek() == QLatin1Char('E')) {
            // The exponent counts only with digits of its own.
            QByteArray exponent("e");
            take();
            if (peek() == QLatin1Char('+') || peek() == QLatin1Char('-'))
                exponent += char(take().unicode());
            bool exponentDigits = false;
            while (isDigit(peek())) {
                exponent += char(take().unicode());
                exponentDigits = true;
            }
            // An "e" without digits is dropped along with its sign: "12e+" gives "12".
            if (exponentDigits)
                number += exponent;
        }
        return number;
    }

private:
    // Skips ignored characters before looking, so "1 2.5" reads as 12.5. At the end it gives a
    // null character, which is no digit, sign or point and so stops every loop. take() relies on a
    // peek() just before it that found a character.
    QChar peek()
    {
        while (m_at < m_text.size() && isIgnored(m_text.at(m_at)))
            ++m_at;
        return m_at < m_text.size() ? m_text.at(m_at) : QChar();
    }
    QChar take() { return m_text.at(m_at++); }

    QStringView m_text;
    qsizetype m_at = 0;
};

} // namespace

double SettingNumber(QStringView text)
{
    const QByteArray number = NumberScanner(text).leadingNumber();
    if (number.isEmpty())
        return 0;
    // The C locale's decimal point, whatever the user's; too large gives infinity, too small 0.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return strtod_l(number.constData(), nullptr, cLocale);
}

int WholeNumber(double number)
{
    if (std::isnan(number))
        return 0;
    // The limits are dealt with first, because converting a double outside the range of int is
    // undefined.
    if (number >= double(INT_MAX))
        return INT_MAX;
    if (number <= double(INT_MIN))
        return INT_MIN;
    const double whole = std::floor(number);
    const double fraction = number - whole;
    // The floor makes this work below zero too: -2.5 has whole -3 and fraction 0.5, and as -3 is
    // odd the result is -2.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0))
        return int(whole + 1);
    return int(whole);
}
