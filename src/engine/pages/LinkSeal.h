#pragma once

#include <QString>

// The seal of the program's own links to commands that change the user's data (adding to and
// deleting from the notebook, import, export, save) or reach outside the pages (a dialog or
// window, printing, a web page, starting another program). It is a random text made once per
// run and written in front of the link's "|": href="<seal>|DAORUSHENGCIBEN". Dictionary content and
// files cannot know it, so a link that came with them names such a command in vain; for every
// other command the text in front of the "|" means nothing, as before.
namespace LinkSeal {

// This run's seal: letters and digits only, so it survives attribute escaping and the pane's
// report of the link target unchanged.
QString seal();

// The target of a link of the program's own to `command` (a link command without its "|").
QString sealed(const QString &command);

// `html` of the program's own (a template of the installation) with the seal put into every
// link target that begins with "|".
QString sealLinks(QString html);

// True when `url` (a link target as the pane reports it) carries this run's seal.
bool isSealed(const QString &url);

} // namespace LinkSeal
