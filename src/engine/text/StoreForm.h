#pragma once

#include <QString>

// Store form: inside every dictionary database each of the 26 voiced and semi-voiced
// katakana is held as one box-drawing character. Both routines change the text in place
// and return it.
QString &ToStoreForm(QString &text);
QString &ToDisplayForm(QString &text);

// Copies, for expressions.
QString StoreForm(QString text);
QString DisplayForm(QString text);

// Link escaping of a reading or written form put into a page link or a notebook key:
// "/" is written "┈" and "\" is written "┊".
QString EscapeLinkText(QString text);
QString UnescapeLinkText(QString text);
