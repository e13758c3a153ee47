// How the caption's passes follow each other along the scroll axis. Copy k
// of the strip starts at (view length − offset + k × cycle), k ≥ 0: the
// first pass enters an empty view, and every copy that reaches the view is
// drawn, so that a vertical list shorter than the view still climbs to its
// top edge and a wrap changes nothing on screen.
#pragma once

// Pixels of travel before the first copy can have left the view: a
// vertical caption's rows enter at the bottom and leave at the top, so the
// offset starts to wrap only once the first copy has crossed the whole view.
// A horizontal cycle already includes the view's width.
double LoopLeadIn(bool horizontal, double viewLength);

// The offset brought into [0, leadIn + cycle): past the lead-in, whole
// cycles are taken off, which only relabels the copies on screen. A negative
// offset comes into [0, cycle). Unchanged when cycle <= 0.
double WrapScrollOffset(double offset, double cycle, double leadIn = 0.0);

// The copies [first, last] that come within `margin` of a view of
// `viewLength`, for a strip of `stripLength` whose copy 0 starts at `start`;
// only copy 0 when cycle <= 0 (a cycle not yet known). Empty when last < first.
struct StripCopies {
    int first = 0;
    int last = -1;
};
StripCopies CopiesInView(double start, double stripLength, double cycle, double viewLength, double margin = 0.0);

// Where the passes stand in one frame: the offset wrapped, and the copies
// that reach the view.
struct LoopFrame {
    double offset = 0.0;
    double start = 0.0;  // where copy 0 starts
    double cycle = 0.0;  // 0 while the cycle is not known: copy 0 only, nothing wrapped
    StripCopies copies;
    double CopyAt(int k) const { return start + k * cycle; }
};
LoopFrame PlaceLoop(double offset, double cycle, bool horizontal, double viewLength, double stripLength,
                    double margin = 0.0);
