#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The database's text comparison, the same in every program: two texts are equal when they
// are equal after Unicode simple case folding, and texts sort by their case-folded code
// points. Stored texts are read as UTF-8 bytes; typed texts come as QString.
namespace TextComparison {

char32_t foldCase(char32_t codePoint);

QString folded(QStringView text);

// The case-folded text as UTF-8. Its byte order is the sort order of the texts.
QByteArray foldedUtf8(QByteArrayView utf8);

// True when folding would change nothing: the bytes are their own sort key.
bool isFoldedUtf8(QByteArrayView utf8);

bool equal(QStringView a, QStringView b);
bool equal(QByteArrayView utf8, QStringView text);

// Negative, zero or positive, by case-folded code points.
int compare(QStringView a, QStringView b);
int compare(QByteArrayView utf8A, QByteArrayView utf8B);

} // namespace TextComparison
