#pragma once

#include <QString>
#include <QStringList>

// The dictionary file named on the editor's command line: the arguments after the program,
// joined by one blank (a path with blanks may arrive in pieces), with every double quote
// removed. Empty when there is none.
QString CommandLinePath(const QStringList &arguments);
