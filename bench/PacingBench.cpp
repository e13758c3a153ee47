// The real caption window playing for a few seconds on the real frame clock
// (8 ms multimedia timer) through the layered renderer: frames presented per
// second, the steps between them, and this process's CPU time meanwhile.
// tools/cpu-bench.sh measures the real program and the X server from outside.
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "BenchTiming.h"
#include "FakeClockRun.h"
#include "app/AppState.h"
#include "ui/caption/Caption.h"
#include "ui/caption/CaptionContent.h"
#include "ui/caption/CaptionFrameClock.h"
#include "ui/caption/CaptionMotion.h"
#include "ui/caption/CaptionWindow.h"
#include "ui/caption/Monitors.h"

namespace {

// FILETIME counts 100 ns units in two 32-bit halves; joining the halves and dividing by 10,000
// gives milliseconds, e.g. 25,000,000 units is 2,500 ms. Kernel and user time are summed.
double ProcessCpuMs() {
    FILETIME created{}, exited{}, kernel{}, user{};
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    const auto ms = [](const FILETIME& t) {
        return (static_cast<double>(t.dwHighDateTime) * 4294967296.0 + t.dwLowDateTime) / 10000.0;
    };
    return ms(kernel) + ms(user);
}

// Sets up the shared model (position 0,0, the given size, speed 3, 1,000 entries, the layered
// renderer only and the counter frequency) before the caption window is created. It then pumps
// messages for 4 s and records the scroll step at each newly presented frame.
void BenchPlaying(const char* label, ScrollDirection direction, int width, int height) {
    g_app.model.settings.direction = direction;
    g_app.model.settings.x = 0;
    g_app.model.settings.y = 0;
    g_app.model.settings.width = width;
    g_app.model.settings.height = height;
    g_app.model.settings.speed = 3;
    g_app.model.list.clear();
    for (int i = 0; i < 1000; ++i) g_app.model.list.push_back({L"捐赠人" + std::to_wstring(i), L"100元"});
    InvalidateCaptionLayout(*g_app.caption);
    RefreshMonitorList(g_app.model);
    SetCaptionRenderers(*g_app.caption, nullptr, &g_app.caption->layered);
    LARGE_INTEGER frequency{};
    QueryPerformanceFrequency(&frequency);
    g_app.caption->counterFrequency = frequency.QuadPart;
    g_app.model.paused = false;
    HWND window = CreateCaptionWindow(*g_app.caption, GetModuleHandleW(nullptr));
    if (!window) return;
    ShowWindow(window, SW_SHOWNOACTIVATE);

    const double seconds = 4.0;
    const unsigned long first = g_app.caption->presentedFrames;
    unsigned long seen = first;
    std::vector<double> steps;
    float lastOffset = g_app.caption->motion.scrollOffset;
    const double cpuStart = ProcessCpuMs();
    const double start = NowMs();
    MSG message;
    while (NowMs() - start < seconds * 1000.0) {
        if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            // With no message waiting, this blocks for up to 20 ms until input arrives, so the
            // loop does not spin.
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
            continue;
        }
        DispatchMessageW(&message);
        // Several frames presented between two checks show up as one larger step.
        if (g_app.caption->presentedFrames != seen) {
            seen = g_app.caption->presentedFrames;
            const float offset = g_app.caption->motion.scrollOffset;
            if (offset >= lastOffset) steps.push_back(offset - lastOffset);  // a wrap is not a step
            lastOffset = offset;
        }
    }
    const double cpu = ProcessCpuMs() - cpuStart;
    const double elapsed = NowMs() - start;
    g_app.model.paused = true;
    DestroyWindow(window);

    char name[128];
    std::snprintf(name, sizeof(name), "playing_%s_presents_per_second", label);
    // Presents per second is the count of new frames over the wall time: 240 presents in 4,000 ms
    // gives 60 fps.
    PrintFigure(name, (seen - first) * 1000.0 / elapsed, "fps");
    std::snprintf(name, sizeof(name), "playing_%s_refresh_rate", label);
    PrintFigure(name, 1000.0 / TargetRefreshIntervalMs(g_app.model), "Hz");
    // The step figures are printed only when more than two steps were seen; the median is the
    // middle of the sorted steps.
    if (steps.size() > 2) {
        std::sort(steps.begin(), steps.end());
        std::snprintf(name, sizeof(name), "playing_%s_step_min", label);
        PrintFigure(name, steps.front(), "px");
        std::snprintf(name, sizeof(name), "playing_%s_step_median", label);
        PrintFigure(name, steps[steps.size() / 2], "px");
        std::snprintf(name, sizeof(name), "playing_%s_step_max", label);
        PrintFigure(name, steps.back(), "px");
    }
    std::snprintf(name, sizeof(name), "playing_%s_process_cpu", label);
    // Process CPU time as a share of wall time: 200 ms of CPU over 4,000 ms prints 5%.
    PrintFigure(name, 100.0 * cpu / elapsed, "%");
}

// The real caption window for 10 s on a fake 60 Hz clock: the spread of
// the steps drawn (whole pixels) and the refreshes that got no frame.
struct FakeClockRun {
    // The largest drawn step minus the smallest, in pixels.
    double stepSpread = 0;
    // The sum, over all gaps between refreshes, of the refreshes skipped within each gap.
    int missedRefreshes = 0;
};

// Declared ahead because the two measuring functions below call it before its definition.
FakeClockRun StepsOf(const FakeClockPresents& seen, double interval);

FakeClockRun MeasureOnFakeClock(HWND window, double startMs) {
    // 1000/60 ≈ 16.667 ms per refresh, over 10,000 ms of fake time starting at startMs.
    const double interval = 1000.0 / 60;
    return StepsOf(RunOnFakeClock(window, interval, startMs, 10000.0), interval);
}

// A 60 Hz primary screen (the compositor's clock) with a 50 Hz target whose
// own blanks are measured: the steps the target screen shows.
FakeClockRun MeasureOnFiftyHertzTarget(HWND window, double startMs) {
    // Steps and missed refreshes are judged against the target's 20 ms (50 Hz) interval, not the
    // primary screen's 16.667 ms.
    return StepsOf(RunOnFakeScreens(window, 20.0, 1000.0 / 60, startMs, 10000.0), 20.0);
}

FakeClockRun StepsOf(const FakeClockPresents& seen, double interval) {
    QueryPerformanceFrequency(reinterpret_cast<LARGE_INTEGER*>(&g_app.caption->counterFrequency));
    FakeClockRun run;
    double low = 1e9;
    double high = 0;
    // Starting at 2 skips the difference between the first two draws. refreshes is read at the
    // same index, so it must have at least as many entries as drawn. A gap above 1.5 intervals
    // counts round(gap / interval) − 1 misses: a 50 ms gap at 16.667 ms counts 2.
    for (size_t i = 2; i < seen.drawn.size(); ++i) {
        low = std::min(low, seen.drawn[i] - seen.drawn[i - 1]);
        high = std::max(high, seen.drawn[i] - seen.drawn[i - 1]);
        const double gap = seen.refreshes[i] - seen.refreshes[i - 1];
        if (gap > 1.5 * interval) run.missedRefreshes += static_cast<int>(std::lround(gap / interval)) - 1;
    }
    // With two draws or fewer the loop never ran and low is still 1e9, so the spread is set to 0
    // instead.
    run.stepSpread = seen.drawn.size() > 2 ? high - low : 0;
    return run;
}

// Three runs 10 s of fake clock apart; the median of each figure.
FakeClockRun MedianOfThree(HWND window, double startMs, FakeClockRun (*measure)(HWND, double)) {
    // Runs start 10,000 ms apart, the length of one run, so they follow one another on the fake
    // clock. Each figure is sorted separately and index 1 is taken, so the median spread and the
    // median missed count can come from different runs.
    std::vector<double> spreads;
    std::vector<int> missed;
    for (int run = 0; run < 3; ++run) {
        const FakeClockRun result = measure(window, startMs + 10000.0 * run);
        spreads.push_back(result.stepSpread);
        missed.push_back(result.missedRefreshes);
    }
    std::sort(spreads.begin(), spreads.end());
    std::sort(missed.begin(), missed.end());
    return FakeClockRun{spreads[1], missed[1]};
}

void BenchFakeClock() {
    g_app.model.settings.direction = ScrollDirection::Horizontal;
    g_app.model.settings.x = 0;
    g_app.model.settings.y = 0;
    g_app.model.settings.width = 1920;
    g_app.model.settings.height = 128;
    g_app.model.settings.speed = 3;
    g_app.model.list.clear();
    for (int i = 0; i < 1000; ++i) g_app.model.list.push_back({L"捐赠人" + std::to_wstring(i), L"100元"});
    InvalidateCaptionLayout(*g_app.caption);
    SetCaptionRenderers(*g_app.caption, nullptr, &g_app.caption->layered);
    g_app.model.paused = false;
    HWND window = CreateCaptionWindow(*g_app.caption, GetModuleHandleW(nullptr));
    if (!window) return;
    ShowWindow(window, SW_SHOWNOACTIVATE);
    // The 60 Hz runs start at 5,000, 15,000 and 25,000 ms of fake time; the 50 Hz runs below start
    // at 45,000.
    const FakeClockRun sixty = MedianOfThree(window, 5000.0, MeasureOnFakeClock);
    // The same caption on the second of two screens, a 50 Hz TV beside a 60 Hz laptop.
    const std::vector<MonitorEntry> screens = g_app.model.monitors;
    const std::wstring chosen = g_app.model.settings.monitor;
    MonitorEntry laptop;
    laptop.monitorRect = laptop.workArea = RECT{0, 0, 1920, 1080};
    laptop.deviceName = L"\\\\.\\DISPLAY1";
    laptop.primary = true;
    laptop.refreshHz = 60;
    MonitorEntry tv = laptop;
    tv.monitorRect = tv.workArea = RECT{0, 0, 1920, 1080};  // the same size: the same speed in pixels
    tv.deviceName = L"\\\\.\\DISPLAY2";
    tv.primary = false;
    tv.refreshHz = 50;
    // Both fake screens share the rectangle at the origin, and choosing the TV by its device name
    // makes it the target screen.
    g_app.model.monitors = {laptop, tv};
    g_app.model.settings.monitor = tv.deviceName;
    const FakeClockRun fifty = MedianOfThree(window, 45000.0, MeasureOnFiftyHertzTarget);
    g_app.model.monitors = screens;
    g_app.model.settings.monitor = chosen;
    g_app.model.paused = true;
    DestroyWindow(window);
    PrintFigure("pacing_fake_clock_step_spread_60hz", sixty.stepSpread, "px");
    PrintFigure("pacing_fake_clock_missed_refreshes_60hz", sixty.missedRefreshes, "count");
    PrintFigure("pacing_fake_clock_step_spread_50hz_target", fifty.stepSpread, "px");
    PrintFigure("pacing_fake_clock_missed_refreshes_50hz_target", fifty.missedRefreshes, "count");
}

}  // namespace

// The window class is registered and the monitors are listed once, before any caption window is
// made. The fake-clock runs come first, then the real-clock runs in both directions.
void RunPacingBenchmarks() {
    g_app.model.settings = AppSettings{};
    g_app.instance = GetModuleHandleW(nullptr);
    RegisterCaptionWindowClass(g_app.instance, nullptr);
    RefreshMonitorList(g_app.model);
    BenchFakeClock();
    BenchPlaying("horizontal_1920x128", ScrollDirection::Horizontal, 1920, 128);
    BenchPlaying("vertical_1920x1040", ScrollDirection::Vertical, 1920, 1040);
    g_app.model.list.clear();
}
