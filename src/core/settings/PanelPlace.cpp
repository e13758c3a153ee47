/*
 * Decides where the control panel opens. PanelOpeningRect tests the stored rectangle's title-bar
 * strip against each monitor's work area and picks the screen showing the widest part. It then
 * fits the rectangle into that work area through KeptInside. AreaClearOfBand gives callers the
 * region beside the caption band.
 */
#include "core/settings/PanelPlace.h"

#include <algorithm>

namespace {

// Enough of the title bar to grab it with the mouse.
constexpr int kGrabWidth = 120;
constexpr int kGrabHeight = 24;

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

RECT Overlap(const RECT& a, const RECT& b) {
    RECT both{};
    // Rectangles that do not meet give an empty rectangle, so their width and height are both 0.
    if (!IntersectRect(&both, &a, &b)) return RECT{};
    return both;
}

// `rect` as it is when `area` can hold it; larger, it is cut to the area's
// size and moved inside it.
RECT KeptInside(const RECT& rect, const RECT& area) {
    if (Width(rect) <= Width(area) && Height(rect) <= Height(area)) return rect;
    const int width = std::min(Width(rect), Width(area));
    const int height = std::min(Height(rect), Height(area));
    // Width is at most the area's width, so the clamp range is never reversed. Example: a panel
    // 800 wide at left 1500 and 900 tall, in an area 1920 by 720, moves to left 1120 and top 0
    // with height 720.
    const int left = std::clamp(static_cast<int>(rect.left), static_cast<int>(area.left), static_cast<int>(area.right) - width);
    const int top = std::clamp(static_cast<int>(rect.top), static_cast<int>(area.top), static_cast<int>(area.bottom) - height);
    return RECT{left, top, left + width, top + height};
}

}  // namespace

RECT AreaClearOfBand(const RECT& work, const RECT& band) {
    const RECT covered = Overlap(work, band);
    if (Width(covered) <= 0 || Height(covered) <= 0) return work;
    const RECT above{work.left, work.top, work.right, covered.top};
    const RECT below{work.left, covered.bottom, work.right, work.bottom};
    if (Height(above) <= 0 && Height(below) <= 0) return work;
    // Example: a work area 0..1040 with a band over 912..1040 leaves 912 above and 0 below, so the
    // part above is returned.
    return Height(above) >= Height(below) ? above : below;
}

RECT PanelOpeningRect(const PanelPlace& stored, const std::vector<MonitorEntry>& monitors, const RECT& fallback) {
    if (!stored.known || Width(stored.rect) <= 0 || Height(stored.rect) <= 0) return fallback;
    // Only the top kGrabHeight pixels of the stored rectangle are tested against the screens.
    const RECT titleBar{stored.rect.left, stored.rect.top, stored.rect.right, stored.rect.top + kGrabHeight};
    const MonitorEntry* best = nullptr;
    int bestShown = 0;
    for (const MonitorEntry& monitor : monitors) {
        const RECT shown = Overlap(titleBar, monitor.workArea);
        const int width = Width(shown);
        // A screen qualifies when it shows at least 120 pixels of the strip (or the full width of
        // a narrower panel) and at least half its height. Among the screens that qualify, the one
        // showing the widest part wins.
        if (width >= std::min(kGrabWidth, Width(stored.rect)) && Height(shown) >= kGrabHeight / 2 && width > bestShown) {
            best = &monitor;
            bestShown = width;
        }
    }
    if (!best) return fallback;
    return KeptInside(stored.rect, best->workArea);
}
