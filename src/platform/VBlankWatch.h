// The vertical blanks of one screen, measured on a thread of its own that
// waits for each (IDXGIOutput::WaitForVBlank). The compositor's clock follows
// the primary screen, and a 144 Hz laptop with a 60 Hz projector, or a 60 Hz
// laptop with a 50 Hz TV, would otherwise pace the stage screen's frames at
// the laptop's rate. The thread runs only while someone reads it: a second
// without a read and it ends, to be started again by the next read.
#pragma once

#include <windows.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "platform/CompositorTiming.h"

class VBlankWatch {
public:
    VBlankWatch() = default;
    VBlankWatch(const VBlankWatch&) = delete;
    VBlankWatch& operator=(const VBlankWatch&) = delete;
    ~VBlankWatch() { Stop(); }

    // The last vertical blank of `monitor` and the period measured between
    // them (performance-counter units). Starts watching that screen when it
    // is not watched yet; false until enough blanks were seen, and for good
    // on a screen whose blanks cannot be waited for (no DXGI output shows
    // it, or the waits return at no screen's rate).
    bool Read(HMONITOR monitor, CompositorRefresh& refresh);
    void Stop();

private:
    void Watch(HMONITOR monitor);

    std::thread thread_;
    HMONITOR watched_ = nullptr;
    std::atomic<bool> stop_{false};
    std::atomic<bool> running_{false};
    std::atomic<ULONGLONG> lastRead_{0};  // GetTickCount64 of the last Read
    std::mutex mutex_;
    CompositorRefresh seen_;  // under mutex_
    bool known_ = false;      // under mutex_: enough blanks seen for a period
    bool unusable_ = false;   // under mutex_: this screen's blanks cannot be had
};
