#pragma once

#include <QStringView>

// Settings are stored as text; where one is used as a number, this is the number it stands
// for. Blanks, tabs and line feeds are ignored wherever they stand; then the longest leading
// decimal number is taken (a sign, digits with at most one decimal point, an exponent "e"
// or "E" with its own sign and digits), and a text without one counts as 0. So "" and "abc"
// are 0, " 250" is 250, "2.5" is 2.5 and "12abc" is 12.
double SettingNumber(QStringView text);

// A setting's number made whole: the nearest integer, a half going to the even neighbour
// (2.5 gives 2, 3.5 gives 4, 10.5 gives 10), held within the range of int.
int WholeNumber(double number);
