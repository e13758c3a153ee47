// The multimedia timer functions of winmm.dll, from the system folder only.
// Without them the caption's frame clock falls back to a window timer and
// the timer resolution stays as it is.
#pragma once

#include <windows.h>
#include <mmsystem.h>

// False when winmm.dll or one of its functions could not be had.
bool SystemTimerAvailable();

void BeginTimerPeriod(UINT milliseconds);
void EndTimerPeriod(UINT milliseconds);
// 0 when the timer could not be started (as timeSetEvent reports it).
UINT StartPeriodicTimer(UINT milliseconds, UINT resolution, LPTIMECALLBACK callback, DWORD_PTR data);
void StopPeriodicTimer(UINT id);

// The 1 ms timer resolution the caption's clock needs, held only while it
// plays: a finer resolution costs the whole machine power.
class TimerResolutionHold {
public:
    TimerResolutionHold() = default;
    TimerResolutionHold(const TimerResolutionHold&) = delete;
    TimerResolutionHold& operator=(const TimerResolutionHold&) = delete;
    ~TimerResolutionHold() { Follow(false); }
    void Follow(bool playing);
    bool Held() const { return held_; }

private:
    bool held_ = false;
};

// Windows 11 may coarsen the timer of a program whose windows are covered
// (by a full-screen slide show, say): asks it to keep the resolution this
// program sets. False where the system cannot be asked (before Windows 11 it
// does not throttle).
bool KeepTimerResolutionWhenCovered();
