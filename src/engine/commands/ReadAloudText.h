#pragma once

#include <QString>

// What the read-aloud command speaks.

// Selected text made fit for speaking: "～" and "…" go, "/" becomes "、".
QString CleanSpeechText(const QString &text);

// The texts of a page's read-aloud links ("|LANGDU-" and the text, up to the link target's
// closing quote, whatever attributes follow it), each made fit for speaking and followed by
// "；" (which the speech engine reads as a pause, SpeakableText). Empty for a page without
// such links.
QString PageSpeechText(const QString &bodyHtml);
