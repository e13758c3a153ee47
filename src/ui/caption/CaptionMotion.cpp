#include "ui/caption/CaptionMotion.h"

#include <algorithm>
#include <cmath>

#include "app/AppState.h"
#include "ui/caption/Caption.h"
#include "ui/caption/CaptionFrameClock.h"
#include "ui/caption/CaptionPlacement.h"
#include "ui/caption/CaptionWindow.h"
#include "ui/caption/Monitors.h"
#include "platform/SystemTimer.h"


bool StepCaptionMotion(LONGLONG now) {
    const double dt = FrameElapsedMs(now, g_app.lastFrameCounter, g_app.counterFrequency);
    g_app.lastFrameCounter = now;
    if (g_app.model.paused) return false;
    g_app.caption->motion.scrollOffset = AdvanceScrollOffset(g_app.caption->motion.scrollOffset, dt, g_app.model.settings.speed, ScreenScale());
    return true;
}

void CALLBACK CaptionTimerCallback(UINT, UINT, DWORD_PTR window, DWORD_PTR, DWORD_PTR) {
    if (!window || (g_app.model.paused && !g_app.caption->motion.measuring)) return;
    if (g_app.caption->motion.framePending.exchange(1) == 0) {
        PostMessageW(reinterpret_cast<HWND>(window), kCaptionFrameMessage, 0, 0);
    }
}

UINT CaptionTickMs() { return FrameTickMs(TargetRefreshIntervalMs()); }

void StartCaptionClock(HWND window) {
    CaptionMotion& motion = g_app.caption->motion;
    motion.framePending = 0;
    motion.tickMs = CaptionTickMs();
    motion.timerId = StartPeriodicTimer(motion.tickMs, 1, CaptionTimerCallback, reinterpret_cast<DWORD_PTR>(window));
    if (motion.timerId == 0) SetTimer(window, kCaptionWindowTimer, motion.tickMs, nullptr);
}

void StopCaptionClock(HWND window) {
    if (g_app.caption->motion.timerId != 0) {
        StopPeriodicTimer(g_app.caption->motion.timerId);
        g_app.caption->motion.timerId = 0;
    }
    KillTimer(window, kCaptionWindowTimer);
    g_app.caption->motion.framePending = 0;
}

void KeepCaptionClockPeriod(HWND window) {
    if (g_app.caption->motion.tickMs == CaptionTickMs()) return;
    StopCaptionClock(window);
    StartCaptionClock(window);
}

namespace {

constexpr UINT kTopmostFlags = SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOSENDCHANGING;

bool IsTopmost(HWND window) { return (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }

}  // namespace

void KeepCaptionTopmost(HWND window) {
    if (!window || !g_app.model.settings.topMost || g_app.model.paused || !IsWindowVisible(window)) return;
    const ULONGLONG now = GetTickCount64();
    if (now - g_app.caption->motion.lastTopmostCheck <= 249) return;
    g_app.caption->motion.lastTopmostCheck = now;
    RECT caption{};
    if (!GetWindowRect(window, &caption)) return;
    if (!IsTopmost(window)) {
        SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, kTopmostFlags);
        return;
    }
    for (HWND above = GetWindow(window, GW_HWNDPREV); above; above = GetWindow(above, GW_HWNDPREV)) {
        if (!IsTopmost(above)) return;
        if (!IsWindowVisible(above) || IsIconic(above)) continue;
        RECT r{};
        RECT overlap{};
        if (!GetWindowRect(above, &r) || !IntersectRect(&overlap, &r, &caption)) continue;
        SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, kTopmostFlags);
        return;
    }
}

void ResumeCaptionMotion() {
    g_app.lastFrameCounter = CaptionClockNow();  // the pause does not count as motion
    HWND window = g_app.caption->window;
    if (!window) return;
    ApplyCaptionPlacement();
    ShowWindow(window, SW_SHOWNOACTIVATE);
    InvalidateRect(window, nullptr, FALSE);
    if (g_app.caption->motion.timerId == 0) SetTimer(window, kCaptionWindowTimer, CaptionTickMs(), nullptr);
}

void PauseCaptionMotion() {
    if (g_app.caption->window) ShowWindow(g_app.caption->window, SW_HIDE);
}

void ResetCaptionScroll() {
    g_app.caption->motion.scrollOffset = 0.0;
    if (g_app.caption->window) InvalidateRect(g_app.caption->window, nullptr, FALSE);
}
