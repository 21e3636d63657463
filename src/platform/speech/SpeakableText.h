#pragma once

#include <QString>

// The words of a text, as they may go to the speech service. speech-dispatcher reads many
// symbols aloud by name in the reading's language ("(" as カッコ, "；" as セミコロン, "「" as
// カギ, "❸" as クロマル 3), and espeak-ng reads "・" as "Japanese letter": only letters,
// digits and their combining marks are kept, with what keeps the words apart:
// - punctuation that ends a clause or a sentence (、。，．；：！？ and their ASCII forms)
//   becomes "、", the one pause mark that speech-dispatcher hands on to espeak-ng without
//   naming it (it turns a "。" into a blank, losing the pause);
// - every other symbol, bracket, quote, dash or blank becomes one blank;
// - a number in a circle, in brackets, with a full stop, raised or lowered (①, ⑴, ⒈, ㈠, ㊀,
//   ❶, ²) becomes the digits of its value, kept apart from digits beside it;
// - a number stays whole: a comma that groups its thousands goes ("1,000" as 1000, which
//   espeak-ng reads as one number, not "1 ,000" digit by digit), its decimal point stays
//   ("3.5"); a comma between digits that groups nothing is a pause;
// - invisible format characters (soft hyphen, zero-width space) go without a trace.
// Runs of these become one mark (a pause before a blank); none is left at either end. A
// text of symbols alone gives an empty text.
QString SpeakableText(const QString &text);
