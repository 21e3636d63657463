#pragma once

#include "PackedRows.h"

#include <vector>

// Puts packed rows in the record sets' order: ascending by the given columns, each compared
// by its case-folded code points (Null first), ties in table order.
class RowSorter
{
public:
    static void sort(PackedRows &rows, int columnCount, const std::vector<int> &sortColumns);
};
