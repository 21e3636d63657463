#pragma once

#include <QFont>
#include <QString>

// The CJK font the suite installs, named in every font that shows Chinese or Japanese text,
// so that no such text falls back to a face without its characters.
namespace CjkFont {

// "Noto Sans CJK SC".
QString family();

// `font` with the CJK font first and its own family behind it: text that is mostly CJK.
void putFirst(QFont &font);

// `font` with its own family first and the CJK font behind it: the family's own Latin letters,
// CJK characters from the CJK font.
void putBehind(QFont &font);

// "宋体" ("SimSun") where it is installed, the CJK font otherwise; the size is the caller's.
QFont simSun();

} // namespace CjkFont
