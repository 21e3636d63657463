#pragma once

#include <QString>

// The key of an entry link ("RIHAN-" and the key): the reading, "%" and the written form,
// both as stored, with link escaping ("/" written "┈", "\" written "┊"). So that every stored
// key comes back whole, a character that would not survive the trip through a page is written
// "┆" and four hex digits: "%" and "|" (they divide the link), control characters such as NUL
// (a page changes them), and "┆", "┈" and "┊" standing in the text itself. Keys without such
// characters are written unchanged, so a link to them reads as the key itself.
namespace EntryLinkKey {

QString make(const QString &reading, const QString &written);
// The same key appended to `out`.
void appendTo(QString &out, QStringView reading, QStringView written);

// The key form of one character of a reading or written form, written at `out`: at most
// MaxCharacterForm characters; returns where it ends.
inline constexpr int MaxCharacterForm = 5;
char16_t *writeCharacter(char16_t c, char16_t *out);

struct Parts
{
    QString reading;
    QString written;
};

// The reading is the text before the first "%", the written form the text after it; both with
// every escaping undone.
Parts split(const QString &key);

} // namespace EntryLinkKey
