/*
 * Turns performance-counter readings into elapsed milliseconds and moves the scroll offset by
 * speed, scale and time clamped to 0..50 ms.
 */
#include "core/caption/MotionMath.h"

#include <algorithm>
#include <cmath>

double FrameElapsedMs(LONGLONG now, LONGLONG last, LONGLONG frequency) {
    if (frequency <= 0 || last <= 0) return kDefaultFrameMs;
    return static_cast<double>(now - last) * 1000.0 / static_cast<double>(frequency);
}

double AdvanceScrollOffset(double offset, double dtMs, int speed, double scale) {
    const double dt = std::clamp(dtMs, 0.0, kLargestFrameMs);
    // At speed 2, scale 1 and 16 ms: 1 × 2 × 16 × 0.0625 = 2 pixels.
    return offset + scale * speed * dt * kPixelsPerMsPerSpeed;
}
