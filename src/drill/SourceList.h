#pragma once

#include <QString>
#include <QStringList>

// The settings window's list of word sources: the fixed sources, a rule, then the category
// words, one list line each with the source as its link. Sources come from the dictionary, so
// the link is attribute-escaped and the text HTML-escaped: a chosen source arrives at the
// link handler exactly as stored.
namespace SourceList {

QStringList FixedSources();
QString Html(const QStringList &categories);

} // namespace SourceList
