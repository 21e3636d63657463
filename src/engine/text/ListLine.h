#pragma once

#include <QString>

// One line of list HTML for the result lists, index lists, appendix, notebook rows and the
// mini window. `text` and `link` are inserted unchanged (text may hold markup; link is a
// link command without its leading "|", used by styles 0 to 3). The text "-" gives a grey
// rule whatever the other arguments. Styles 1, 7 and 9 leave a paragraph open, 2 and 8 close
// one; the caller pairs them. A style outside 0 to 9 gives an empty line.
QString AppendHtmlLine(const QString &text, const QString &link, bool isJapanese, int style);
