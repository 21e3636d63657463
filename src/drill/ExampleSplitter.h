#pragma once

#include <QStringList>

// An entry's example sentences and their translations, cut into two parallel lists: the
// translation of examples[i] is translations[i].
struct ExampleList
{
    QStringList examples;
    QStringList translations;

    int count() const { return int(examples.size()); }
};

// Cuts `liju` and `lijujieshi` (display form, language marks taken out) at their markers
// [i.j.k] (i 1 to 3, j 1 to 20, k 1 to 10), in number order whatever their order in the
// text. A text without "[1.1.1]" counts as starting with it, so one without markers is one
// example. The first missing number ends a level; an example runs to the next "[" and an
// empty one is left out with its translation.
ExampleList SplitExamples(QString liju, QString lijujieshi);
