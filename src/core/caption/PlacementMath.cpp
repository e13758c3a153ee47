/*
 * Pure rectangle arithmetic for caption placement. Moving, fitting and rescuing a layout all end
 * by setting y from the dock edge and its offset. MoveLayoutToScreen scales first and then hands
 * the result to FitLayoutInWorkArea, so its output already lies inside the target work area.
 */
#include "core/caption/PlacementMath.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// std::round takes halves away from zero, so −2.5 becomes −3 and 2.5 becomes 3.
int RoundHalfAway(double v) { return static_cast<int>(std::round(v)); }

}  // namespace

int BottomSnapDistance(int workHeight) {
    if (workHeight < 720) return 24;
    // At 1080 rows this is 2 × min(18, 36) = 36; from 2160 rows on it stays at 72.
    return 2 * std::min(workHeight / 60, 36);
}

VerticalSpan GrowToMinimumHeight(int y, int height, int minimum, const RECT& w) {
    if (height >= minimum) return {y, height};
    const int workHeight = w.bottom - w.top;
    const int distance = std::abs(y + height - w.bottom);
    const int grown = std::min(minimum, workHeight);
    // Example: work area 0..1080, y 1000, height 60, minimum 100: the distance is |1060 − 1080| =
    // 20 ≤ 36, so the result is {980, 100}.
    if (distance <= BottomSnapDistance(workHeight)) return {w.bottom - grown, grown};
    return {y, grown};
}

DirectionLayout MoveLayoutToScreen(const DirectionLayout& l, const DockState& dock, const RECT& o, const RECT& n) {
    const int oldWidth = o.right - o.left;
    const int oldHeight = o.bottom - o.top;
    const int newWidth = n.right - n.left;
    const int newHeight = n.bottom - n.top;
    // The factor's numerator is never below the minimum layout width, so a tiny target still gets
    // a usable width. An old area of zero width scales by 1. Example: 1920 → 1280 gives 2/3, so an
    // x 960 pixels in lands 640 pixels in.
    const double kx = oldWidth > 0 ? std::max(kMinimumLayoutWidth, newWidth) / static_cast<double>(oldWidth) : 1.0;
    const double ky = oldHeight > 0 ? std::max(kMinimumLayoutHeight, newHeight) / static_cast<double>(oldHeight) : 1.0;
    DirectionLayout moved = l;
    moved.x = n.left + RoundHalfAway((l.x - o.left) * kx);
    moved.width = std::max(kMinimumLayoutWidth, RoundHalfAway(l.width * kx));
    moved.height = std::max(kMinimumLayoutHeight, RoundHalfAway(l.height * ky));
    // y is not scaled; it is set again from the dock edge on the new area.
    moved.y = dock.edge == DockEdge::Bottom ? n.bottom - moved.height - dock.bottomOffset : n.top + dock.topOffset;
    return FitLayoutInWorkArea(moved, dock, n);
}

DirectionLayout FitLayoutInWorkArea(const DirectionLayout& l, const DockState& dock, const RECT& w) {
    DirectionLayout fitted = l;
    const int left = w.left;
    const int right = w.right;
    // On a work area narrower than the minimum width, the width may stay wider than the area; the
    // clamp below then pins x to the left edge.
    fitted.width = std::min(l.width, std::max(kMinimumLayoutWidth, right - left));
    fitted.x = std::clamp(l.x, left, std::max(left, right - fitted.width));
    const int top = w.top;
    const int bottom = w.bottom;
    const int least = std::min(l.height, kMinimumLayoutHeight);  // what it keeps however small the screen
    if (dock.edge == DockEdge::Top) {
        // Top dock: the top edge is kept where it can be, and height is given up at the bottom,
        // but never below `least`.
        fitted.y = std::clamp(l.y, top, std::max(top, bottom - least));
        fitted.height = std::min(l.height, std::max(least, bottom - fitted.y));
    } else {
        // Bottom dock: the bottom edge is clamped into the area but kept at least `least` below
        // the top. Example: area 0..1000, y 950, height 100: the end 1050 becomes 1000 and y
        // becomes 900.
        const int end = std::clamp(l.y + l.height, std::min(bottom, top + least), bottom);
        fitted.height = std::min(l.height, std::max(least, end - top));
        fitted.y = end - fitted.height;
    }
    return fitted;
}

bool LiesOutsideEveryMonitor(const RECT& rect, const std::vector<MonitorEntry>& monitors) {
    for (const MonitorEntry& m : monitors) {
        RECT overlap{};
        // IntersectRect fails for an empty overlap, so touching only a monitor's edge counts as
        // outside.
        if (IntersectRect(&overlap, &rect, &m.monitorRect)) return false;
    }
    return true;
}

DirectionLayout BringLayoutOntoScreen(const DirectionLayout& l, const DockState& dock, const RECT& w,
                                      const std::vector<MonitorEntry>& monitors) {
    const RECT rect{l.x, l.y, l.x + l.width, l.y + l.height};
    // With no monitors listed, nothing can be judged, and the layout is returned as is.
    if (monitors.empty() || !LiesOutsideEveryMonitor(rect, monitors)) return l;
    DirectionLayout back = l;
    const int workWidth = w.right - w.left;
    const int workHeight = w.bottom - w.top;
    back.width = std::max(kMinimumLayoutWidth, std::min(l.width, workWidth));
    back.height = std::max(kMinimumLayoutHeight, std::min(l.height, workHeight));
    back.x = w.left;
    const int y = dock.edge == DockEdge::Bottom ? w.bottom - back.height - dock.bottomOffset : w.top + dock.topOffset;
    // The offset may be what pushed it off screen; keep it inside the work area.
    const int top = static_cast<int>(w.top);
    back.y = std::clamp(y, top, std::max(top, static_cast<int>(w.bottom) - back.height));
    return back;
}

RECT ShortOfFullScreen(const RECT& window, const RECT& workArea) {
    RECT shorter = window;
    if (workArea.right <= workArea.left || workArea.bottom <= workArea.top) return shorter;
    const bool covers = window.left <= workArea.left && window.right >= workArea.right && window.top <= workArea.top &&
                        window.bottom >= workArea.bottom;
    // Setting the right edge one pixel inside the work area's right edge breaks full coverage.
    if (covers) shorter.right = workArea.right - 1;
    return shorter;
}
