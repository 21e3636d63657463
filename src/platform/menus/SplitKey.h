#pragma once

#include <QString>
#include <QStringList>

// The parts of a colon-path key, left to right. A key without a colon is one part, an empty
// key one empty part; empty parts stay (a trailing colon gives an empty last part).
QStringList SplitKey(const QString &key);
