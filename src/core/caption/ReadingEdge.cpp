/*
 * Finds the strip coordinate under the reading edge, stores it as a fraction of an entry, and maps
 * that fraction back onto a new layout, clamped to the strip's start.
 */
#include "core/caption/ReadingEdge.h"

double StripAtReadingEdge(const LoopFrame& loop, double stripLength) {
    for (int k = loop.copies.first; k <= loop.copies.last; ++k) {
        // In copy k, view coordinate 0 lies at strip coordinate −CopyAt(k); the first copy that
        // covers it is used.
        const double at = -loop.CopyAt(k);
        if (at >= 0.0 && at < stripLength) return at;
    }
    return -1.0;
}

ReadingAnchor AnchorInEntry(size_t entry, double entryStart, double entryEnd, double at) {
    const double length = entryEnd - entryStart;
    // A zero or negative length gives no fraction, so the anchor comes back invalid.
    if (length <= 0.0) return {};
    return {true, entry, (at - entryStart) / length};
}

double AnchoredStripPoint(const ReadingAnchor& anchor, double entryStart, double entryEnd) {
    return std::max(0.0, entryStart + anchor.fraction * (entryEnd - entryStart));
}
