#pragma once

#include <QByteArrayView>
#include <QStringView>

// Walks a text code point by code point, without copying. Broken UTF-8 or a lone surrogate
// gives U+FFFD for the damaged unit and goes on.
class CodePoints
{
public:
    static constexpr char32_t Replacement = 0xFFFD;

    // The code point at `pos` of UTF-8 bytes; `pos` moves past it.
    static char32_t nextUtf8(QByteArrayView bytes, qsizetype &pos)
    {
        const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
        const qsizetype n = bytes.size();
        const unsigned char b0 = p[pos++];
        if (b0 < 0x80)
            return b0;
        int extra;
        char32_t cp;
        if ((b0 & 0xE0) == 0xC0) {
            extra = 1;
            cp = b0 & 0x1F;
        } else if ((b0 & 0xF0) == 0xE0) {
            extra = 2;
            cp = b0 & 0x0F;
        } else if ((b0 & 0xF8) == 0xF0) {
            extra = 3;
            cp = b0 & 0x07;
        } else {
            return Replacement;
        }
        if (pos + extra > n)
            return pos = n, Replacement;
        for (int i = 0; i < extra; ++i) {
            const unsigned char b = p[pos];
            if ((b & 0xC0) != 0x80)
                return Replacement;
            cp = (cp << 6) | (b & 0x3F);
            ++pos;
        }
        return cp;
    }

    // The code point at `pos` of UTF-16 text; `pos` moves past it.
    static char32_t nextUtf16(QStringView text, qsizetype &pos)
    {
        const char16_t u = text[pos++].unicode();
        if (QChar::isHighSurrogate(u) && pos < text.size()
            && QChar::isLowSurrogate(text[pos].unicode()))
            return QChar::surrogateToUcs4(u, text[pos++].unicode());
        if (QChar::isSurrogate(u))
            return Replacement;
        return u;
    }

    // Appends one code point as UTF-8.
    template <typename Buffer>
    static void appendUtf8(Buffer &out, char32_t cp)
    {
        if (cp < 0x80) {
            out.push_back(char(cp));
        } else if (cp < 0x800) {
            out.push_back(char(0xC0 | (cp >> 6)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(char(0xE0 | (cp >> 12)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(char(0xF0 | (cp >> 18)));
            out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        }
    }
};
