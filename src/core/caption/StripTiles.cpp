/*
 * Clips one strip copy into the view along one axis and picks which fixed-size tiles of the strip
 * meet it. Both functions round the fractional position down with WholePixel, so they agree on the
 * pixel the strip starts at.
 */
#include "core/caption/StripTiles.h"

#include <algorithm>
#include <cmath>

int WholePixel(double position) { return static_cast<int>(std::floor(position)); }

BlendSpan ClipBlendSpan(double position, int length, int viewLength) {
    const int at = WholePixel(position);
    BlendSpan span;
    span.destination = std::max(at, 0);
    span.source = at < 0 ? -at : 0;
    // A copy starting left of the view skips its hidden part. For example, at -100 with length 512
    // it gets source 100, destination 0 and length 412.
    span.length = at < 0 ? at + length : length;
    // A copy that runs past the far edge keeps only what fits. For example, at 900 with length 512
    // in a 1024 view, the length becomes 124.
    if (viewLength < at + length) span.length = viewLength - span.destination;
    return span;
}

int TileCount(int stripLength, int tileExtent) {
    if (stripLength <= 0 || tileExtent <= 0) return 0;
    // Ceiling division: a 1100-pixel strip in 512-pixel tiles needs 3.
    return (stripLength + tileExtent - 1) / tileExtent;
}

TileRange TilesInView(double position, int stripLength, int viewLength, int tileExtent, int lookahead) {
    TileRange range;
    const int count = TileCount(stripLength, tileExtent);
    if (count == 0) return range;
    const int at = WholePixel(position);
    // Strip coordinates that are inside the view: [-at, viewLength - at).
    const long long from = std::max<long long>(0, -static_cast<long long>(at));
    const long long to = std::min<long long>(stripLength, static_cast<long long>(viewLength) - at);
    if (to <= from) {
        // Not in view yet: the tiles about to enter are still worth drawing ahead.
        if (at >= viewLength && at - viewLength < static_cast<long long>(lookahead) * tileExtent) {
            range.first = 0;
            range.last = std::min(count - 1, lookahead - 1);
        }
        return range;
    }
    range.first = static_cast<int>(from / tileExtent);
    // Example: at -600 with strip 2000 and view 1024, the visible coordinates are [600, 1624).
    // First is 1, and last is the tile of 1623 (3) plus lookahead, capped at count - 1.
    range.last = std::min(count - 1, static_cast<int>((to - 1) / tileExtent) + lookahead);
    return range;
}
