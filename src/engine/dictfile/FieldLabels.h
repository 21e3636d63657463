#pragma once

#include "EntryRecord.h"

#include <QString>

// The names of a record's fields as the user knows them: the labels of the editor's entry
// page. Every message about a field names it so.
namespace FieldLabels {

// The label of the field that holds `field` (`jiamingB` is the reading's too) on the page of
// a record of that direction: "读音" on a Japanese-to-Chinese page, "拼音" on the other.
// Empty for `hanri`, which is the page's direction, not a field.
QString of(EntryRecord::Field field, bool chineseToJapanese);

} // namespace FieldLabels
