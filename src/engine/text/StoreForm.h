#pragma once

#include <QString>

// Store form: inside every dictionary database each of the 26 voiced and semi-voiced
// katakana is held as one box-drawing character. Both routines change the text in place
// and return it.
QString &ToStoreForm(QString &text);
QString &ToDisplayForm(QString &text);

// The display form of one character (what ToDisplayForm makes of it).
char16_t DisplayFormOf(char16_t c);

// Copies, for expressions.
QString StoreForm(QString text);
QString DisplayForm(QString text);

// Link escaping of a reading or written form put into a page link or a notebook key:
// "/" is written "┈" and "\" is written "┊".
QString EscapeLinkText(QString text);
QString UnescapeLinkText(QString text);
