// The entry at the caption's reading edge (the view's left edge for a
// horizontal caption, its top for a vertical one), kept in place when the
// strip is laid out again for a new look: what was being read stays where
// it was, so no donor is skipped or shown twice. Works on either renderer's
// geometry: Place(i).axisStart/axisEnd, FirstEntryEndingAfter, measured().
#pragma once

#include <algorithm>
#include <cstddef>

#include "core/caption/StripLoop.h"

// Where the reading edge (view coordinate 0) falls in the strip; negative
// when no copy covers it (the first pass has not reached it, or the edge
// lies in the gap between two passes).
double StripAtReadingEdge(const LoopFrame& loop, double stripLength);

// An entry and how far into it the edge lies (negative: before it, in the
// title or the separator that leads it).
struct ReadingAnchor {
    bool valid = false;
    size_t entry = 0;
    double fraction = 0.0;
};

ReadingAnchor AnchorInEntry(size_t entry, double entryStart, double entryEnd, double at);

// The strip coordinate the anchor lies at in a strip where the entry spans
// [entryStart, entryEnd); never before the strip's start.
double AnchoredStripPoint(const ReadingAnchor& anchor, double entryStart, double entryEnd);

template <typename Geometry>
ReadingAnchor AnchorAtReadingEdge(const Geometry& g, const LoopFrame& loop, double stripLength) {
    const double at = StripAtReadingEdge(loop, stripLength);
    if (at < 0.0 || g.measured() == 0) return {};
    using Axis = decltype(g.Place(0).axisStart);
    const size_t entry = g.FirstEntryEndingAfter(static_cast<Axis>(at));
    if (entry >= g.measured()) return {};
    const auto place = g.Place(entry);
    return AnchorInEntry(entry, place.axisStart, place.axisEnd, at);
}

// Whether `g` is measured far enough to show the view with the anchor at its
// edge: the anchor's entry and a view and `ahead` beyond it.
template <typename Geometry>
bool MeasuredPastAnchor(const Geometry& g, const ReadingAnchor& anchor, double viewLength, double ahead) {
    if (g.complete()) return true;
    if (anchor.entry >= g.measured()) return false;
    const auto place = g.Place(anchor.entry);
    return g.MeasuredLength() >= AnchoredStripPoint(anchor, place.axisStart, place.axisEnd) + viewLength + ahead;
}

// The scroll offset that puts the anchor at the reading edge of `g` (copy 0
// starts at viewLength − offset).
template <typename Geometry>
double OffsetKeepingAnchor(const Geometry& g, const ReadingAnchor& anchor, double viewLength) {
    const auto place = g.Place(anchor.entry);
    return viewLength + AnchoredStripPoint(anchor, place.axisStart, place.axisEnd);
}
