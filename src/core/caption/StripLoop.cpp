#include "core/caption/StripLoop.h"

#include <algorithm>
#include <cmath>

namespace {

// More copies than any view can hold (a row is at least 34 px): a bound
// that keeps a nonsense cycle from looping for ever.
constexpr int kMostCopies = 4096;

}  // namespace

double LoopLeadIn(bool horizontal, double viewLength) { return horizontal ? 0.0 : std::max(0.0, viewLength); }

double WrapScrollOffset(double offset, double cycle, double leadIn) {
    if (cycle <= 0) return offset;
    if (offset < 0) {
        double wrapped = std::fmod(offset, cycle);
        if (wrapped < 0) wrapped += cycle;
        // Rounding may land exactly on the cycle length.
        return wrapped >= cycle ? 0.0 : wrapped;
    }
    if (offset < leadIn + cycle) return offset;
    const double wrapped = std::fmod(offset - leadIn, cycle);
    return wrapped >= cycle ? leadIn : leadIn + wrapped;
}

StripCopies CopiesInView(double start, double stripLength, double cycle, double viewLength, double margin) {
    StripCopies copies;
    const auto reaches = [&](double at) { return at < viewLength + margin && at + stripLength > -margin; };
    if (cycle <= 0) {
        if (reaches(start)) copies.last = 0;
        return copies;
    }
    // Copy k ends after -margin from k > (-margin - stripLength - start) / cycle on.
    const double firstK = std::floor((-margin - stripLength - start) / cycle) + 1;
    copies.first = static_cast<int>(std::clamp(firstK, 0.0, static_cast<double>(kMostCopies)));
    int k = copies.first;
    while (k < copies.first + kMostCopies && start + k * cycle < viewLength + margin) ++k;
    copies.last = k - 1;
    if (copies.last >= copies.first && !reaches(start + copies.first * cycle)) ++copies.first;
    return copies;
}

LoopFrame PlaceLoop(double offset, double cycle, bool horizontal, double viewLength, double stripLength,
                    double margin) {
    LoopFrame loop;
    loop.cycle = std::max(0.0, cycle);
    loop.offset = WrapScrollOffset(offset, loop.cycle, LoopLeadIn(horizontal, viewLength));
    loop.start = viewLength - loop.offset;
    loop.copies = CopiesInView(loop.start, stripLength, loop.cycle, viewLength, margin);
    return loop;
}
