/*
 * Lists folder entries as raw bytes and turns such names into text in two ways. Both go through
 * decode, which copies valid UTF-8 sequences and hands each other byte to a callback. FileNameText
 * writes that byte as a lone surrogate, which ByteStoodInFor maps back; ShownFileName writes it in
 * hexadecimal for reading only.
 */
#include "FileNames.h"

#include <cerrno>
#include <dirent.h>

namespace {

constexpr char16_t StandInBase = 0xDC00;

// The length of the valid UTF-8 sequence that begins at `at`, or 0 when the byte there
// begins none (overlong forms, surrogates and code points above U+10FFFF are not valid).
int sequenceLength(const QByteArray &bytes, qsizetype at)
{
    // Past the end this gives 0, which is no continuation byte, so a sequence cut off by the end
    // of the name fails the range checks.
    const auto byte = [&](qsizetype i) { return i < bytes.size() ? uchar(bytes[i]) : 0; };
    const uchar lead = byte(at);
    if (lead < 0x80)
        return 1;
    int length = 0;
    uchar low = 0x80, high = 0xBF; // the range of the second byte
    // C0 and C1 are left out because they could only begin overlong forms.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        // F0 needs at least 90 to pass U+FFFF, and F4 at most 8F to stay within U+10FFFF.
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    if (byte(at + 1) < low || byte(at + 1) > high)
        return 0;
    for (int i = 2; i < length; ++i)
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF)
            return 0;
    return length;
}

// Decodes the name, calling `badByte` for each byte outside a valid sequence.
template<typename BadByte>
QString decode(const QByteArray &name, BadByte badByte)
{
    QString text;
    text.reserve(name.size());
    for (qsizetype i = 0; i < name.size();) {
        const int length = sequenceLength(name, i);
        if (length == 0) {
            // Only one byte is given up, and decoding tries again at the next. For the bytes C4
            // E3, E3 cannot follow C4 and then lacks its own followers, so each is reported alone.
            badByte(text, uchar(name[i]));
            ++i;
            continue;
        }
        text += QString::fromUtf8(name.constData() + i, length);
        i += length;
    }
    return text;
}

} // namespace

QList<QByteArray> ListFolderNames(const QByteArray &folder, bool *ok)
{
    QList<QByteArray> names;
    DIR *dir = ::opendir(folder.constData());
    if (ok)
        *ok = dir != nullptr;
    if (!dir)
        return names;
    while (const dirent *entry = ::readdir(dir)) {
        // Copied, since the next readdir may overwrite the entry.
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names.append(name);
    }
    ::closedir(dir);
    return names;
}

QString FileNameText(const QByteArray &name)
{
    return decode(name, [](QString &text, uchar byte) { text += StandInForByte(byte); });
}

int ByteStoodInFor(QChar c)
{
    const char16_t unit = c.unicode();
    // U+DCC4 gives C4 (196); U+DC41 gives -1, because bytes below 80 are never stood in for.
    return unit >= StandInBase + 0x80 && unit <= StandInBase + 0xFF ? int(unit - StandInBase) : -1;
}

QChar StandInForByte(uchar byte)
{
    return QChar(char16_t(StandInBase + byte));
}

QString ShownFileName(const QByteArray &name)
{
    return decode(name, [](QString &text, uchar byte) {
        // A bad byte is at least 80, so its number has two digits without padding.
        text += QStringLiteral("\\x") + QString::number(byte, 16).toUpper();
    });
}
