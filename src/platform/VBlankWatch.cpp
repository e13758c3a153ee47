/*
 * Measures the vertical blanks of one monitor on a worker thread and hands the latest reading to
 * callers. Read stamps the time of each call, starts a fresh thread when the monitor changes or
 * the thread has ended, and otherwise copies the published result under mutex_. Watch finds the
 * DXGI output for the monitor, waits on each blank, turns counter gaps into milliseconds and
 * passes them to BlankPeriod, publishing the last blank's counter and the period. The thread ends
 * on stop_, after kIdleMs without a Read, or on failure; a failure marks the monitor unusable so
 * Read no longer restarts it.
 */
#include "platform/VBlankWatch.h"

#include <dxgi.h>
#include <wrl/client.h>

#include "platform/BlankPeriod.h"
#include "platform/EventLog.h"
#include "platform/GraphicsLibrary.h"

namespace {

using Microsoft::WRL::ComPtr;

constexpr ULONGLONG kIdleMs = 1000;  // no read for this long: the thread ends

// The DXGI output that shows `monitor`, on whichever adapter drives it.
ComPtr<IDXGIOutput> OutputShowing(HMONITOR monitor) {
    ComPtr<IDXGIFactory1> factory;
    if (FAILED(SystemCreateDXGIFactory1(__uuidof(IDXGIFactory1), reinterpret_cast<void**>(factory.GetAddressOf())))) {
        return nullptr;
    }
    ComPtr<IDXGIAdapter1> adapter;
    // ReleaseAndGetAddressOf drops the previous adapter before each enumeration; the loop ends at
    // DXGI_ERROR_NOT_FOUND, past the last adapter.
    for (UINT a = 0; factory->EnumAdapters1(a, adapter.ReleaseAndGetAddressOf()) != DXGI_ERROR_NOT_FOUND; ++a) {
        ComPtr<IDXGIOutput> output;
        for (UINT o = 0; adapter->EnumOutputs(o, output.ReleaseAndGetAddressOf()) != DXGI_ERROR_NOT_FOUND; ++o) {
            DXGI_OUTPUT_DESC desc{};
            if (SUCCEEDED(output->GetDesc(&desc)) && desc.Monitor == monitor) return output;
        }
    }
    return nullptr;
}

LONGLONG CounterNow() {
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

}  // namespace

bool VBlankWatch::Read(HMONITOR monitor, CompositorRefresh& refresh) {
    lastRead_ = GetTickCount64();
    if (monitor != watched_ || !running_) {
        bool unusable = false;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // unusable_ counts only for the monitor it was found on; asking for a different
            // monitor clears it below and tries again.
            unusable = unusable_ && monitor == watched_;
        }
        if (unusable) return false;
        // The old thread is joined before watched_ and the shared fields change, so it cannot
        // publish a reading into the new monitor's state.
        Stop();
        watched_ = monitor;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            seen_ = CompositorRefresh{};
            known_ = false;
            unusable_ = false;
        }
        // Stop left stop_ true; without resetting it the new thread would leave its loop at once.
        stop_ = false;
        running_ = true;
        thread_ = std::thread([this, monitor] { Watch(monitor); });
        // A freshly started watch has nothing yet, so the first Read for a monitor returns false.
        return false;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    if (!known_ || unusable_) return false;
    refresh = seen_;
    return true;
}

void VBlankWatch::Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();  // a wait lasts one refresh at most
    running_ = false;
}

void VBlankWatch::Watch(HMONITOR monitor) {
    const auto giveUp = [this](const wchar_t* why) {
        std::lock_guard<std::mutex> lock(mutex_);
        // Only the first give-up for a monitor is logged; later ones just keep unusable_ set.
        if (!unusable_) LogEvent(std::wstring(L"目标屏幕的垂直同步无法测量（") + why + L"），改用其他时钟");
        unusable_ = true;
    };
    const ComPtr<IDXGIOutput> output = OutputShowing(monitor);
    if (!output) {
        giveUp(L"没有对应的 DXGI 输出");
        // Clearing running_ sends the next Read down the restart path, where unusable_ makes it
        // return false.
        running_ = false;
        return;
    }
    LARGE_INTEGER frequency{};
    QueryPerformanceFrequency(&frequency);
    // Counter ticks per millisecond: a 10,000,000 Hz counter gives 10,000.
    const double counterMs = static_cast<double>(frequency.QuadPart) / 1000.0;
    LONGLONG last = 0;
    BlankPeriod period;
    int tooFast = 0;
    while (!stop_ && GetTickCount64() - lastRead_ < kIdleMs) {
        if (FAILED(output->WaitForVBlank())) {
            giveUp(L"WaitForVBlank 失败");
            break;
        }
        const LONGLONG now = CounterNow();
        // The first blank has no predecessor, so its gap is 0 and it is skipped only to set
        // `last`.
        const double gapMs = last ? (now - last) / counterMs : 0.0;
        last = now;
        if (gapMs == 0.0) continue;
        if (gapMs < 2.0) {
            // A wait that returns at once is no screen's blank; waiting on, it would spin a core.
            if (++tooFast >= 20) {
                giveUp(L"WaitForVBlank 未等待");
                break;
            }
            Sleep(1);
            continue;
        }
        // Only consecutive fast waits count toward the limit of 20; one real gap starts the count
        // again.
        tooFast = 0;
        // Nothing is published until BlankPeriod accepts the gap.
        if (!period.Add(gapMs)) continue;
        std::lock_guard<std::mutex> lock(mutex_);
        seen_.vblankCounter = now;
        // The period goes from milliseconds to counter ticks: 16.67 ms at 10,000 ticks per ms
        // gives 166,700.
        seen_.periodCounter = static_cast<LONGLONG>(period.PeriodMs() * counterMs);
        known_ = period.Known();
    }
    // After an idle exit the next Read finds running_ false and starts the thread again.
    running_ = false;
}
