/*
 * Builds the key of an entry link from a reading and a written form, and takes it apart again.
 * Both halves pass through writeCharacter one character at a time, with a bare "%" put between
 * them. Splitting cuts at that "%" before undoing any escaping, since a "%" decoded from the text
 * would otherwise be taken for the divider.
 */
#include "EntryLinkKey.h"

#include "StoreForm.h"

namespace {

constexpr char16_t Escape = u'┆';

bool travelsAsItIs(char16_t c)
{
    return c >= 0x20 && c != 0x7F && c != u'%' && c != u'|' && c != Escape && c != u'┈' && c != u'┊';
}

// Appends `text` with the escaping of keys.
void appendEscaped(QString &out, QStringView text)
{
    char16_t form[EntryLinkKey::MaxCharacterForm];
    for (const QChar c : text) {
        const char16_t *end = EntryLinkKey::writeCharacter(c.unicode(), form);
        out.append(reinterpret_cast<const QChar *>(form), end - form);
    }
}

// The code written as four hex digits at `at`, or -1.
int hexCode(const QString &text, qsizetype at)
{
    if (at + 4 > text.size())
        return -1;
    int code = 0;
    for (qsizetype i = at; i < at + 4; ++i) {
        const char16_t c = text[i].unicode();
        // Only lower-case digits count, which are the ones writeCharacter produces.
        const int digit = (c >= u'0' && c <= u'9') ? c - u'0' : (c >= u'a' && c <= u'f') ? c - u'a' + 10 : -1;
        if (digit < 0)
            return -1;
        code = code * 16 + digit;
    }
    return code;
}

QString unescaped(const QString &text)
{
    // This has to come before the hex codes are decoded: a "┈" of the text itself travels as
    // "┆2508" and must come out as "┈", not go on to become "/".
    const QString plain = UnescapeLinkText(text);
    QString out;
    out.reserve(plain.size());
    for (qsizetype i = 0; i < plain.size(); ++i) {
        const int code = plain[i] == QChar(Escape) ? hexCode(plain, i + 1) : -1;
        if (code >= 0) {
            out += QChar(char16_t(code));
            i += 4;
        } else {
            // An escape character without four hex digits after it stays in the text as it is.
            out += plain[i];
        }
    }
    return out;
}

} // namespace

namespace EntryLinkKey {

QString make(const QString &reading, const QString &written)
{
    QString key;
    key.reserve(reading.size() + written.size() + 1);
    appendTo(key, reading, written);
    return key;
}

char16_t *writeCharacter(char16_t c, char16_t *out)
{
    static constexpr char16_t Hex[] = u"0123456789abcdef";
    if (c == u'/') {
        *out++ = u'┈';
    } else if (c == u'\\') {
        *out++ = u'┊';
    } else if (travelsAsItIs(c)) {
        *out++ = c;
    } else {
        *out++ = Escape;
        // Highest digit first: "%" is 0x25, so the digits are 0, 0, 2, 5 and the result is
        // "┆0025".
        for (int shift = 12; shift >= 0; shift -= 4)
            *out++ = Hex[(c >> shift) & 0xF];
    }
    return out;
}

void appendTo(QString &out, QStringView reading, QStringView written)
{
    appendEscaped(out, reading);
    out += QLatin1Char('%');
    appendEscaped(out, written);
}

Parts split(const QString &key)
{
    const qsizetype percent = key.indexOf(QLatin1Char('%'));
    if (percent < 0)
        return {unescaped(key), QString()};
    return {unescaped(key.left(percent)), unescaped(key.mid(percent + 1))};
}

} // namespace EntryLinkKey
