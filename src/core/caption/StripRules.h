// The rules both strips follow, whatever their unit: the layered renderer's
// strip in whole pixels (StripGeometry) and the composition renderer's in
// fractions of a pixel (CompositionGeometry). What they do not share is
// said in their own headers.
#pragma once

#include <algorithm>
#include <cstddef>

#include "core/caption/CaptionLayout.h"

// A vertical strip gives the title a row of its own above the entries.
constexpr int TitleRowsOf(bool titlePresent) { return titlePresent ? 1 : 0; }

// The rows of a vertical strip: the title's and the entries', at least one.
constexpr size_t StripRowsOf(size_t entryCount, bool titlePresent) {
    return std::max<size_t>(1, entryCount + static_cast<size_t>(TitleRowsOf(titlePresent)));
}

// An empty list shows its notice, except under a vertical title, which
// already fills the one row.
constexpr bool ShowsEmptyNoticeIn(size_t entryCount, bool horizontal, bool titlePresent) {
    return entryCount == 0 && (horizontal || !titlePresent);
}

// Where the first entry (or the notice) starts along a horizontal strip:
// after the title and the name-amount gap; a vertical strip starts at 0.
template <typename Length>
constexpr Length FirstRunStart(bool horizontal, Length titleWidth, bool titlePresent, int gap) {
    if (!horizontal) return Length{0};
    return titleWidth + (titlePresent ? static_cast<Length>(gap) : Length{0});
}

// One pass of a horizontal strip: it enters at the view's right edge, runs
// its whole length and leaves a gap before the next pass; at least 1.
template <typename Length>
constexpr Length HorizontalCycleOf(int viewWidth, Length stripLength) {
    const Length cycle = static_cast<Length>(viewWidth) + stripLength + static_cast<Length>(kHorizontalEndGap);
    return cycle > Length{0} ? cycle : Length{1};
}
