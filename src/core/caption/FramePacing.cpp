/*
 * Picks the refresh grid that the caption's frames are timed against. It uses the target screen's
 * own reading when that is plausible; otherwise the compositor's, when it lies within 2 % of the
 * expected interval; otherwise a grid at the expected interval starting from time 0. FramePacer
 * remembers the last refresh it drew for and the last picture it presented, so each refresh is
 * drawn once and a picture is presented only when it differs.
 */
#include "core/caption/FramePacing.h"

#include <algorithm>
#include <cmath>

namespace {

bool SamePicture(const FramePicture& a, const FramePicture& b) {
    // contentChanged is not compared here; ShouldPresent checks it on the new picture.
    return a.position == b.position && a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

}  // namespace

// From 4 to 50 ms, that is, 250 Hz down to 20 Hz.
bool PlausibleRefreshPeriod(double periodMs) { return periodMs >= 4.0 && periodMs <= 50.0; }

RefreshChoice ChooseRefreshGrid(const RefreshReading& reading) {
    RefreshChoice choice;
    if (reading.hasTarget && PlausibleRefreshPeriod(reading.target.periodMs)) {
        choice.grid = reading.target;
        choice.source = RefreshSource::TargetScreen;
        return choice;
    }
    // 2 %: 59.94 Hz against a reported 60, or a driver's rounding, is the same screen rate.
    const double wanted = reading.targetIntervalMs;
    if (reading.hasCompositor && PlausibleRefreshPeriod(reading.compositor.periodMs) &&
        std::fabs(reading.compositor.periodMs - wanted) <= 0.02 * wanted) {
        choice.grid = reading.compositor;
        choice.source = RefreshSource::Compositor;
        return choice;
    }
    choice.grid.vblankMs = 0.0;
    choice.grid.periodMs = wanted;
    return choice;
}

// A rate of 0 or 1 Hz falls back to 60 Hz; 144 Hz gives 6.94 ms.
double RefreshIntervalMs(unsigned hertz) { return 1000.0 / (hertz <= 1 ? 60.0 : static_cast<double>(hertz)); }

double RefreshInstantMs(const RefreshGrid& grid, double nowMs) {
    const double period = grid.periodMs > 0.5 ? grid.periodMs : 1000.0 / 60.0;
    const double earliest = nowMs + kPresentLeadMs;
    // Rounds the earliest present time up to a grid line: vblank 0, period 16.67 and earliest 105
    // give ceil(6.3) = 7 periods, which is 116.67.
    return grid.vblankMs + std::ceil((earliest - grid.vblankMs) / period) * period;
}

unsigned FrameTickMs(double refreshIntervalMs) {
    // An interval of 16.67 ms gives 15, clamped to 8; 6.94 ms gives 5.
    const double tick = std::floor(refreshIntervalMs) - 1.0;
    return static_cast<unsigned>(std::clamp(tick, 2.0, 8.0));
}

bool FramePacer::NewRefresh(double refreshMs) const {
    // Half a millisecond of slack: the same refresh computed from two grid
    // readings. A clock that went back a second or more starts anew.
    return !anyRefresh_ || refreshMs > lastRefresh_ + 0.5 || refreshMs < lastRefresh_ - 1000.0;
}

void FramePacer::RefreshDone(double refreshMs) {
    anyRefresh_ = true;
    lastRefresh_ = refreshMs;
}

bool FramePacer::ShouldPresent(const FramePicture& picture) const {
    return !presented_ || picture.contentChanged || !SamePicture(picture, last_);
}

void FramePacer::Presented(const FramePicture& picture) {
    presented_ = true;
    last_ = picture;
    last_.contentChanged = false;
}
