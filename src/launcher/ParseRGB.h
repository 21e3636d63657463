#pragma once

#include <QColor>
#include <QString>

// The colour of a text "red,green,blue" of decimal numbers. Each number is read as C's atoi
// reads it (blanks, a sign, digits up to the first other character; none gives 0) and cut to
// its low eight bits, so 256 gives 0 and -1 gives 255; anything after the blue number, a line
// end included, is ignored. Without two commas, or with nothing before the first, the colour
// is white.
QColor ParseRGB(const QString &text);
