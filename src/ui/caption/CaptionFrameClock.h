// The caption's frame clock: each tick that begins a new refresh of the
// target screen advances the motion to that refresh's instant and presents
// the frame, so that the steps on screen are all speed × refresh interval.
// The refreshes come from the compositor where it tells them (the composition
// device's frame statistics, or the desktop compositor's timing), otherwise
// from the target screen's rate.
#pragma once

#include <windows.h>

#include <string>

#include "core/caption/FramePacing.h"

struct Caption;

// The frame clock's reading (performance counter units).
LONGLONG CaptionClockNow(Caption& caption);
double CaptionCounterMs(Caption& caption, LONGLONG counter);
LONGLONG CaptionMsCounter(Caption& caption, double ms);

// The refreshes of the caption's screen around `nowMs` on the frame clock:
// the target screen's own vertical blanks where they can be measured, the
// compositor's clock where it runs at the target's rate, else the target's
// reported rate. Caption.refreshSource says which (logged when it changes).
RefreshGrid CaptionRefreshGrid(Caption& caption, double nowMs);

// "目标屏幕的垂直同步", "桌面合成器的时钟" or "目标屏幕的刷新率".
std::wstring RefreshSourceText(RefreshSource source);

// One tick of the clock at `now`: while playing, the first tick for a new
// refresh moves the caption to that refresh's instant and presents it; while
// paused the motion rests, and a still caption's list goes on being measured.
// True when a frame was presented.
bool CaptionClockTick(Caption& caption, HWND window, LONGLONG now);

// A frame of the motion as it stands: presented when the window is shown and
// the picture differs from the last one presented. True when presented.
bool PresentCaptionFrame(Caption& caption, HWND window);
