// The caption's frame clock and motion. A multimedia timer posts at most one
// frame message at a time; each frame measures the elapsed time with the
// performance counter, so the speed is the same at any tick rate. The
// arithmetic is kept in free functions that take the readings as arguments.
#pragma once

#include <windows.h>

#include <atomic>

#include "core/caption/MotionMath.h"

struct Caption;
struct Model;

struct CaptionMotion {
    double scrollOffset = 0.0;          // pixels travelled in the current pass
    std::atomic<long> framePending{0};  // 1 while a posted frame message is unhandled
    std::atomic<bool> measuring{false};  // the renderer has entries to measure: frames go on while paused
    UINT timerId = 0;                   // multimedia timer; 0 = none
    HWND clockWindow = nullptr;         // where the timer posts its frames
    UINT tickMs = 0;                    // the clock's period while it runs
    ULONGLONG lastTopmostCheck = 0;     // GetTickCount64 of the last topmost check
};

constexpr UINT_PTR kCaptionWindowTimer = 1;
// Advances the motion to the given counter reading, unless paused (then the
// reading only becomes the motion's time). Returns whether it moved.
bool StepCaptionMotion(Caption& caption, LONGLONG now);

// The clock's period for the target screen (8 ms, shorter for a faster screen).
UINT CaptionTickMs(const Model& model);
// Starts the clock again when the target screen wants another period.
void KeepCaptionClockPeriod(Caption& caption, HWND window);

// Multimedia timer callback: posts the frame message unless one is pending.
void CALLBACK CaptionTimerCallback(UINT id, UINT message, DWORD_PTR caption, DWORD_PTR, DWORD_PTR);

// Starts the multimedia timer, or window timer 1 when it cannot be had.
void StartCaptionClock(Caption& caption, HWND window);
void StopCaptionClock(Caption& caption, HWND window);

// Re-asserts the topmost order when another topmost window covers the caption.
void KeepCaptionTopmost(Caption& caption, HWND window);

void ResumeCaptionMotion(Caption& caption);
void PauseCaptionMotion(Caption& caption);

// Starts the caption again from its beginning and repaints it.
void ResetCaptionScroll(Caption& caption);
