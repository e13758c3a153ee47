/*
 * Maps table rows to list indices. Unfiltered, row i shows entry i below `count_`. Filtered,
 * `rows_` holds the shown indices in ascending order.
 */
#include "core/list/TableRows.h"

#include <algorithm>
#include <utility>

void TableRows::ShowAll(size_t count) {
    filtered_ = false;
    count_ = count;
    rows_.clear();
    rows_.shrink_to_fit();  // a search over a long list may have left a long one
}

void TableRows::ShowOnly(std::vector<size_t> ascendingIndices) {
    filtered_ = true;
    rows_ = std::move(ascendingIndices);
    count_ = rows_.size();
}

size_t TableRows::RowOf(size_t listIndex) const {
    if (!filtered_) return listIndex < count_ ? listIndex : kNoRow;
    // The binary search needs ascending `rows_`. For {2,5,9}, index 5 gives row 1 and index 6
    // gives kNoRow.
    const auto found = std::lower_bound(rows_.begin(), rows_.end(), listIndex);
    return found != rows_.end() && *found == listIndex ? static_cast<size_t>(found - rows_.begin()) : kNoRow;
}
