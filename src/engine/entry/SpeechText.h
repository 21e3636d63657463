#pragma once

#include <QString>

// The text that an entry's read-aloud link speaks: the written form without origin tags,
// Latin letters, blanks and brackets, or the reading when nothing of it is left.
QString MakeSpeechText(const QString &kana, const QString &written);
