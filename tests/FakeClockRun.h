// The real caption window on a fake clock and a screen of a given rate: the
// clock ticks at the caption's own period with half a millisecond of jitter,
// each tick a frame message, and every present is recorded with the refresh
// it was made for and the whole-pixel position it drew (unwrapped).
#pragma once

#include <windows.h>

#include <cmath>
#include <vector>

#include "app/AppState.h"
#include "ui/caption/Caption.h"
#include "ui/caption/CaptionFrameClock.h"
#include "ui/caption/CaptionMotion.h"
#include "ui/caption/CaptionWindow.h"

struct FakeClockPresents {
    std::vector<double> refreshes;  // ms on the fake clock
    std::vector<double> drawn;      // px travelled, rounded down as the layered renderer draws
};

inline FakeClockPresents RunFakeClockTicks(HWND window, double startMs, double lengthMs);

inline FakeClockPresents RunOnFakeClock(HWND window, double refreshIntervalMs, double startMs, double lengthMs) {
    g_app.caption->refreshGrid = [refreshIntervalMs](double) { return RefreshGrid{0.37, refreshIntervalMs}; };
    return RunFakeClockTicks(window, startMs, lengthMs);
}

// The same with the grid chosen by the caption from what it could read: the
// target screen's own vertical blanks (0 ms: none could be measured) and the
// compositor's clock, which runs at the primary screen's rate.
inline FakeClockPresents RunOnFakeScreens(HWND window, double targetBlanksMs, double compositorMs, double startMs,
                                          double lengthMs) {
    g_app.caption->targetVBlanks = [targetBlanksMs](RefreshGrid& grid) {
        grid = RefreshGrid{0.37, targetBlanksMs};
        return targetBlanksMs > 0;
    };
    g_app.caption->compositorClock = [compositorMs](RefreshGrid& grid) {
        grid = RefreshGrid{5.0, compositorMs};
        return true;
    };
    const FakeClockPresents seen = RunFakeClockTicks(window, startMs, lengthMs);
    g_app.caption->targetVBlanks = nullptr;
    g_app.caption->compositorClock = nullptr;
    return seen;
}

inline FakeClockPresents RunFakeClockTicks(HWND window, double startMs, double lengthMs) {
    LONGLONG now = 0;
    g_app.caption->clock = [&now] { return now; };
    g_app.caption->counterFrequency = 10000000;  // counter units of 0.1 µs
    double nowMs = startMs;
    g_app.caption->lastFrameCounter = static_cast<LONGLONG>(nowMs * 10000);
    const UINT tick = CaptionTickMs(g_app.model);
    FakeClockPresents seen;
    double unwrapped = 0;
    double last = g_app.caption->motion.scrollOffset;
    unsigned long presented = g_app.caption->presentedFrames;
    for (int i = 0; nowMs < startMs + lengthMs; ++i) {
        nowMs += tick + ((i * 7) % 11 - 5) * 0.1;
        now = static_cast<LONGLONG>(nowMs * 10000);
        SendMessageW(window, kCaptionFrameMessage, 0, 0);
        const double offset = g_app.caption->motion.scrollOffset;
        double step = offset - last;
        if (step < 0) step += g_app.caption->layered.strip().cycleLength();  // wrapped
        unwrapped += step;
        last = offset;
        if (g_app.caption->presentedFrames != presented) {
            presented = g_app.caption->presentedFrames;
            seen.refreshes.push_back(g_app.caption->pacer.lastRefreshMs());
            seen.drawn.push_back(std::floor(unwrapped));
        }
    }
    g_app.caption->clock = nullptr;
    g_app.caption->refreshGrid = nullptr;
    return seen;
}
