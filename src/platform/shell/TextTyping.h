#pragma once

#include <QString>

class QWidget;

// Types `text` into the focused field of `target` (a web view's page included) the way an
// input method commits it: at the caret, replacing the selection. The clipboard is not
// touched.
void TypeText(QWidget *target, const QString &text);
