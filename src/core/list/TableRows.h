// Which list entries the donation table shows, in its order: every entry, or
// those a search found. Showing every entry keeps no per-row record, so a
// list of any length refills by its count alone.
#pragma once

#include <cstddef>
#include <vector>

class TableRows {
public:
    static constexpr size_t kNoRow = static_cast<size_t>(-1);

    // Every entry of a list of `count` entries, row i showing entry i.
    void ShowAll(size_t count);
    // Only these list indices, ascending.
    void ShowOnly(std::vector<size_t> ascendingIndices);

    size_t Count() const { return filtered_ ? rows_.size() : count_; }
    bool Empty() const { return Count() == 0; }
    // The list index a row shows; the row must be below Count().
    size_t ListIndexOf(size_t row) const { return filtered_ ? rows_[row] : row; }
    // The row showing a list index, or kNoRow when the search hides it.
    size_t RowOf(size_t listIndex) const;

private:
    bool filtered_ = false;
    size_t count_ = 0;
    std::vector<size_t> rows_;
};
