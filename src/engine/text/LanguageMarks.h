#pragma once

#include <QString>

// Dictionary fields mark Japanese text "[J]" ... "[/J]" and Chinese text "[C]" ... "[/C]"
// (either case); pages show them as font elements. Changes `text` in place and returns it.
QString &ConvertLanguageMarks(QString &text);

// The same marks taken out, leaving the text they enclose, for plain text (the drill's
// ticker). Changes `text` in place and returns it.
QString &RemoveLanguageMarks(QString &text);
