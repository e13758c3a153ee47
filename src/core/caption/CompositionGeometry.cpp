/*
 * Keeps the composition renderer's strip geometry while entries are measured one at a time. Reset
 * fixes the parameters and must come first. Add appends each entry's sizes in list order, grows
 * the shared line height, and for a vertical strip also tracks the widest row. Place,
 * FirstEntryEndingAfter and the size queries read only the measured part. A horizontal strip
 * stores only the start of every 64th entry; any other start is rebuilt by summing forward from
 * its block's checkpoint with the same NextStart used while adding. Vertical positions are the row
 * index times a row height that follows the line height, so they shift while taller runs are still
 * being added.
 */
#include "core/caption/CompositionGeometry.h"

#include <algorithm>
#include <cmath>

// Every sum below is the full layout's, term for term and in the same
// order, so that the positions come out bit for bit the same.

void CompositionGeometry::Reset(const CompositionParameters& parameters) {
    parameters_ = parameters;
    // Exactly the entries' room: a long list's sizes are its caption's largest part.
    sizes_ = {};
    checkpoints_ = {};
    sizes_.reserve(parameters_.entryCount);
    // One checkpoint for each started block of 64: 130 entries need those of entries 0, 64 and
    // 128, which is 130 / 64 + 1 = 3.
    if (horizontal()) checkpoints_.reserve(parameters_.entryCount / kEntriesPerCheckpoint + 1);
    end_ = FirstX();
    // Seeds the line height and the widest row from the title and the empty notice, so a list with
    // no entries still has a line and a width.
    lineHeight_ = std::max(parameters_.title.height, parameters_.emptyNotice.height);
    widest_ = std::max(parameters_.emptyNotice.width, parameters_.title.width);
}

bool CompositionGeometry::Add(const CompositionEntrySizes& sizes) {
    // Entries past entryCount are refused; with entryCount 0 the geometry is complete at once.
    if (complete()) return false;
    const size_t index = sizes_.size();
    sizes_.push_back(sizes);
    lineHeight_ = std::max({lineHeight_, sizes.name.height, sizes.amount.height});
    if (horizontal()) {
        // The checkpoint is the start of the block's first entry, taken before end_ moves past
        // that entry.
        if (index % kEntriesPerCheckpoint == 0) checkpoints_.push_back(end_);
        end_ = NextStart(index, end_);
    } else {
        widest_ = std::max(widest_, EntryWidth(index));
    }
    return true;
}

float CompositionGeometry::EntryWidth(size_t index) const {
    const CompositionEntrySizes& s = sizes_[index];
    // Summed in float, as the full layout sums it: gap 10, name 52.5 and amount 40.25 give 102.75.
    return static_cast<float>(parameters_.nameAmountGap) + s.name.width + s.amount.width;
}

double CompositionGeometry::NextStart(size_t index, double start) const {
    double x = start;
    // Every entry but the first has a separator in front of it: from 100, entry 1 with separator
    // 20 and width 102.75 ends at 222.75.
    if (index > 0) x += parameters_.separator.width;
    return x + EntryWidth(index);
}

double CompositionGeometry::FirstX() const {
    return FirstRunStart<double>(horizontal(), parameters_.title.width, parameters_.titlePresent,
                                 parameters_.nameAmountGap);
}

double CompositionGeometry::LineY() const {
    return (static_cast<double>(parameters_.viewHeight) - lineHeight_) / 2.0;
}

float CompositionGeometry::rowHeight() const {
    if (horizontal()) return 0;
    return std::max(34.0f, std::max(18.0f, 0.55f * parameters_.fontPixels) + lineHeight_);
}

bool CompositionGeometry::showsEmptyNotice() const {
    return ShowsEmptyNoticeIn(parameters_.entryCount, horizontal(), parameters_.titlePresent);
}

CompositionEntry CompositionGeometry::Place(size_t index) const {
    const CompositionEntrySizes& s = sizes_[index];
    CompositionEntry e;
    e.name.width = s.name.width;
    e.name.height = s.name.height;
    e.amount.width = s.amount.width;
    e.amount.height = s.amount.height;
    e.width = EntryWidth(index);
    const int gap = parameters_.nameAmountGap;
    if (horizontal()) {
        const size_t block = index / kEntriesPerCheckpoint;
        double x = checkpoints_[block];
        // Sums again from the block's checkpoint, taking at most 63 steps: entry 130 starts from
        // checkpoint 2 (entry 128) and adds entries 128 and 129. The index must be below
        // measured().
        for (size_t i = block * kEntriesPerCheckpoint; i < index; ++i) x = NextStart(i, x);
        e.axisStart = x;
        // The first entry keeps the default separatorX of -1.
        if (index > 0) {
            e.separatorX = x;
            x += parameters_.separator.width;
        }
        e.name.x = x;
        e.amount.x = x + e.name.width + gap;
        e.axisEnd = x + e.width;
        e.name.y = e.amount.y = LineY();
    } else {
        const float row = rowHeight();
        const double left = kVerticalLeftMargin;
        // Rows are counted after the title's rows, and both runs are centred within their row.
        const double top = static_cast<double>(index + static_cast<size_t>(TitleRows())) * row;
        e.axisStart = top;
        e.axisEnd = top + row;
        e.name.x = left;
        e.name.y = top + (row - e.name.height) / 2.0f;
        e.amount.x = left + e.name.width + gap;
        e.amount.y = top + (row - e.amount.height) / 2.0f;
    }
    return e;
}

// The title and the empty-list notice sit where a first entry would: on
// the line, or centred in the first row.
RunBox CompositionGeometry::LeadingRun(const RunExtent& size, double horizontalX) const {
    RunBox box{0, 0, size.width, size.height};
    if (horizontal()) {
        box.x = horizontalX;
        box.y = LineY();
    } else {
        box.x = kVerticalLeftMargin;
        box.y = (rowHeight() - box.height) / 2.0f;
    }
    return box;
}

RunBox CompositionGeometry::Title() const { return LeadingRun(parameters_.title, 0); }

// The notice starts where a first entry would, after the title.
RunBox CompositionGeometry::EmptyNotice() const { return LeadingRun(parameters_.emptyNotice, FirstX()); }

RunBox CompositionGeometry::Separator() const {
    // Only the size and the line are given; the separators stand at each entry's separatorX.
    return RunBox{0, horizontal() ? LineY() : 0.0, parameters_.separator.width, parameters_.separator.height};
}

double CompositionGeometry::MeasuredLength() const {
    if (!horizontal()) {
        // Once complete, this is the full strip height; before that, only the measured rows and
        // the title's rows count.
        if (complete()) return stripHeight();
        return static_cast<double>(sizes_.size() + static_cast<size_t>(TitleRows())) * rowHeight();
    }
    // When the empty notice shows, the strip reaches to the notice's end instead of end_.
    if (showsEmptyNotice()) return FirstX() + parameters_.emptyNotice.width;
    return end_;
}

double CompositionGeometry::stripWidth() const {
    if (horizontal()) return std::max(1.0, MeasuredLength());
    // A vertical strip is its widest row plus 40, capped at the view's width: widest 300 in a view
    // 1920 wide gives 340. It is never below 1.
    return std::max(1.0, std::min(static_cast<double>(parameters_.viewWidth), widest_ + 40.0));
}

double CompositionGeometry::stripHeight() const {
    if (horizontal()) return parameters_.viewHeight;
    // Counts every entry, measured or not, at the row height as far as it is known.
    return static_cast<double>(StripRowsOf(parameters_.entryCount, parameters_.titlePresent)) * rowHeight();
}

double CompositionGeometry::cycleLength() const {
    // A strip of zero height still cycles over 1, so the length stays positive.
    if (!horizontal()) return stripHeight() > 0 ? stripHeight() : 1;
    return HorizontalCycleOf(parameters_.viewWidth, stripWidth());
}

size_t CompositionGeometry::FirstEntryEndingAfter(double from) const {
    const size_t count = sizes_.size();
    if (count == 0) return 0;
    size_t index = 0;
    if (horizontal()) {
        // The last checkpoint at or before `from`, then on through its block.
        auto after = std::upper_bound(checkpoints_.begin(), checkpoints_.end(), from);
        // Checkpoints ascend, so the one before the first that is greater than from is the last at
        // or before it. With from 5000 and checkpoints 80, 4000 and 9000, the walk starts at entry
        // 64 from 4000. A from before every checkpoint starts at entry 0.
        if (after != checkpoints_.begin()) index = static_cast<size_t>(after - checkpoints_.begin() - 1);
        index *= kEntriesPerCheckpoint;
        double x = checkpoints_[index / kEntriesPerCheckpoint];
        while (index < count) {
            const double end = NextStart(index, x);
            if (end > from) break;
            x = end;
            ++index;
        }
        return index;
    }
    // Guards the division, although a vertical row is already at least 34 high.
    const double row = std::max(1.0f, rowHeight());
    const double rows = std::floor(from / row) - TitleRows();
    // Estimates the index from the row count, capped at count; zero or a negative count of rows
    // starts at entry 0.
    if (rows > 0) index = static_cast<size_t>(std::min(rows, static_cast<double>(count)));
    // Rounding may land a row off either way.
    while (index > 0 && Place(index - 1).axisEnd > from) --index;
    while (index < count && Place(index).axisEnd <= from) ++index;
    return index;
}

size_t CompositionGeometry::bytes() const {
    // Counts capacities, so the exact reserve made in Reset keeps this close to what the entries
    // use.
    return sizes_.capacity() * sizeof(CompositionEntrySizes) + checkpoints_.capacity() * sizeof(double);
}

double OffsetAfterRowsGrew(double offset, double viewLength, float rowBefore, float rowAfter) {
    // Before the strip's start reaches the view's top nothing above it moves.
    if (rowBefore <= 0 || rowAfter == rowBefore || offset <= viewLength) return offset;
    // Only the part past the view's length scales: view 600, offset 1600 and rows growing from 40
    // to 50 give 600 + 1000 × 1.25 = 1850.
    return viewLength + (offset - viewLength) * (static_cast<double>(rowAfter) / rowBefore);
}
