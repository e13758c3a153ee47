/*
 * Moves the caption and runs its frame clock. A periodic multimedia timer calls
 * CaptionTimerCallback on its own thread. The callback posts a frame message to clockWindow and
 * sets framePending to 1, and it posts no further message until framePending is back at 0. When
 * the timer cannot be started, window timer kCaptionWindowTimer drives frames instead.
 * StepCaptionMotion measures the elapsed time from lastFrameCounter, so the speed does not depend
 * on the tick rate. Resuming resets lastFrameCounter before showing the window.
 */
#include "ui/caption/CaptionMotion.h"

#include <algorithm>
#include <cmath>

#include "model/Model.h"
#include "ui/caption/Caption.h"
#include "ui/caption/CaptionFrameClock.h"
#include "ui/caption/CaptionPlacement.h"
#include "ui/caption/CaptionWindow.h"
#include "ui/caption/Monitors.h"
#include "platform/SystemTimer.h"


// lastFrameCounter is updated even while paused, so time spent paused is never turned into motion.
bool StepCaptionMotion(Caption& caption, LONGLONG now) {
    const double dt = FrameElapsedMs(now, caption.lastFrameCounter, caption.counterFrequency);
    caption.lastFrameCounter = now;
    if (caption.model.paused) return false;
    caption.motion.scrollOffset = AdvanceScrollOffset(caption.motion.scrollOffset, dt, caption.model.settings.speed, ScreenScale(caption.model));
    return true;
}

// Runs on the timer's thread: it only reads state and posts a message. exchange(1) returning 0
// means no frame message was outstanding.
void CALLBACK CaptionTimerCallback(UINT, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR) {
    auto* caption = reinterpret_cast<Caption*>(user);
    // A paused caption with nothing to measure needs no frames.
    if (!caption || (caption->model.paused && !caption->motion.measuring)) return;
    if (caption->motion.framePending.exchange(1) == 0) {
        PostMessageW(caption->motion.clockWindow, kCaptionFrameMessage, 0, 0);
    }
}

UINT CaptionTickMs(const Model& model) { return FrameTickMs(TargetRefreshIntervalMs(model)); }

void StartCaptionClock(Caption& caption, HWND window) {
    // One clock per caption: a window made again for it takes the clock over.
    StopCaptionClock(caption, caption.motion.clockWindow);
    CaptionMotion& motion = caption.motion;
    motion.framePending = 0;
    motion.clockWindow = window;
    motion.tickMs = CaptionTickMs(caption.model);
    // The caption's address is the callback's user data, so the caption must outlive the timer;
    // StopCaptionClock ends it.
    motion.timerId = StartPeriodicTimer(motion.tickMs, 1, CaptionTimerCallback, reinterpret_cast<DWORD_PTR>(&caption));
    // Without a multimedia timer, the window timer at the same period drives frames on the
    // window's thread.
    if (motion.timerId == 0) SetTimer(window, kCaptionWindowTimer, motion.tickMs, nullptr);
}

void StopCaptionClock(Caption& caption, HWND window) {
    if (caption.motion.timerId != 0) {
        StopPeriodicTimer(caption.motion.timerId);
        caption.motion.timerId = 0;
    }
    // Killed whichever timer ran; KillTimer simply fails when no such timer exists.
    KillTimer(window, kCaptionWindowTimer);
    caption.motion.framePending = 0;
}

void KeepCaptionClockPeriod(Caption& caption, HWND window) {
    // Restarts only when the target screen's period has changed, for example after the caption
    // moves to a faster screen.
    if (caption.motion.tickMs == CaptionTickMs(caption.model)) return;
    StopCaptionClock(caption, window);
    StartCaptionClock(caption, window);
}

namespace {

constexpr UINT kTopmostFlags = SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOSENDCHANGING;

bool IsTopmost(HWND window) { return (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }

}  // namespace

void KeepCaptionTopmost(Caption& caption, HWND window) {
    if (!window || !caption.model.settings.topMost || caption.model.paused || !IsWindowVisible(window)) return;
    const ULONGLONG now = GetTickCount64();
    // Checked at most every 250 ms: any difference of 249 ms or less returns.
    if (now - caption.motion.lastTopmostCheck <= 249) return;
    caption.motion.lastTopmostCheck = now;
    RECT placed{};
    if (!GetWindowRect(window, &placed)) return;
    if (!IsTopmost(window)) {
        SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, kTopmostFlags);
        return;
    }
    // Walks the windows above the caption in z-order. Reaching a window that is not topmost means
    // no topmost window lies above, so nothing is done. A visible, non-minimised topmost window
    // that overlaps the caption moves it back to the top.
    for (HWND above = GetWindow(window, GW_HWNDPREV); above; above = GetWindow(above, GW_HWNDPREV)) {
        if (!IsTopmost(above)) return;
        if (!IsWindowVisible(above) || IsIconic(above)) continue;
        RECT r{};
        RECT overlap{};
        if (!GetWindowRect(above, &r) || !IntersectRect(&overlap, &r, &placed)) continue;
        SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, kTopmostFlags);
        return;
    }
}

void ResumeCaptionMotion(Caption& caption) {
    caption.lastFrameCounter = CaptionClockNow(caption);  // the pause does not count as motion
    HWND window = caption.window;
    if (!window) return;
    ApplyCaptionPlacement(caption);
    ShowWindow(window, SW_SHOWNOACTIVATE);
    InvalidateRect(window, nullptr, FALSE);
    // Resuming uses the window timer only when no multimedia timer runs.
    if (caption.motion.timerId == 0) SetTimer(window, kCaptionWindowTimer, CaptionTickMs(caption.model), nullptr);
}

void PauseCaptionMotion(Caption& caption) {
    // Only hides the window. The timer callback stops posting by itself while the model is paused
    // and nothing is being measured.
    if (caption.window) ShowWindow(caption.window, SW_HIDE);
}

void ResetCaptionScroll(Caption& caption) {
    caption.motion.scrollOffset = 0.0;
    if (caption.window) InvalidateRect(caption.window, nullptr, FALSE);
}
