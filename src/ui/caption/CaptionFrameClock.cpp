/*
 * Drives the caption's frames from the performance counter. A tick converts the counter reading to
 * milliseconds and asks CaptionRefreshGrid for the target screen's refresh grid, then lets the
 * pacer decide whether this refresh is a new one. Only for a new refresh is the motion stepped to
 * the refresh's instant, the window kept topmost and the frame presented through
 * DispatchCaptionFrame. Hooks on Caption (clock, refreshGrid, targetVBlanks, compositorClock)
 * replace each reading when set. Otherwise the grid comes from the screen's vertical blanks, then
 * the compositor, as ChooseRefreshGrid picks. Caption.refreshSource keeps the last source chosen.
 */
#include "ui/caption/CaptionFrameClock.h"

#include <cmath>
#include <cwchar>
#include <memory>
#include <string>

#include "model/Model.h"
#include "commands/SettingsCommands.h"
#include "platform/CompositorTiming.h"
#include "platform/EventLog.h"
#include "platform/VBlankWatch.h"
#include "ui/caption/Caption.h"
#include "ui/caption/CaptionMotion.h"
#include "ui/caption/CaptionWindow.h"
#include "ui/caption/Monitors.h"
#include "ui/caption/composition/CompositionRenderer.h"

// A clock hook set on the caption replaces the performance counter, so ticks can be driven at
// chosen readings.
LONGLONG CaptionClockNow(Caption& caption) {
    if (caption.clock) return caption.clock();
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

// With no known frequency every reading maps to 0. For example, 30 000 counts at a frequency of 10
// 000 000 give 3 ms.
double CaptionCounterMs(Caption& caption, LONGLONG counter) {
    return caption.counterFrequency > 0 ? 1000.0 * static_cast<double>(counter) / static_cast<double>(caption.counterFrequency)
                                      : 0.0;
}

// The inverse of CaptionCounterMs, rounded to the nearest count: 3 ms at 10 000 000 counts per
// second gives 30 000.
LONGLONG CaptionMsCounter(Caption& caption, double ms) {
    return static_cast<LONGLONG>(std::llround(ms * static_cast<double>(caption.counterFrequency) / 1000.0));
}

namespace {

// Fails when the frequency is unknown, since every converted time would then be 0.
bool ToGrid(Caption& caption, const CompositorRefresh& refresh, RefreshGrid& grid) {
    if (caption.counterFrequency <= 0) return false;
    grid.vblankMs = CaptionCounterMs(caption, refresh.vblankCounter);
    grid.periodMs = CaptionCounterMs(caption, refresh.periodCounter);
    return true;
}

// The VBlankWatch is made on first use and kept on the caption for later ticks. With no target
// screen there is nothing to watch.
bool ReadTargetVBlanks(Caption& caption, const MonitorEntry* target, RefreshGrid& grid) {
    if (caption.targetVBlanks) return caption.targetVBlanks(grid);
    if (!target) return false;
    if (!caption.vblanks) caption.vblanks = std::make_unique<VBlankWatch>();
    CompositorRefresh refresh;
    return caption.vblanks->Read(target->handle, refresh) && ToGrid(caption, refresh, grid);
}

bool ReadCompositorClock(Caption& caption, RefreshGrid& grid) {
    if (caption.compositorClock) return caption.compositorClock(grid);
    CompositorRefresh refresh;
    // The composition device's frame statistics are read only when the active composition renderer
    // is the one this caption owns and it is ready. Otherwise, or when they are not known, the
    // desktop compositor's timing is read.
    const bool ours = caption.composition && caption.renderers.composition == caption.composition.get();
    bool known = caption.renderers.compositionReady && ours && caption.composition->NextRefresh(refresh);
    if (!known) known = ReadCompositorRefresh(refresh);
    return known && ToGrid(caption, refresh, grid);
}

// Names a source for the log; a value not listed gives an empty text.
const wchar_t* SourceText(RefreshSource source) {
    switch (source) {
        case RefreshSource::TargetScreen: return L"目标屏幕的垂直同步";
        case RefreshSource::Compositor: return L"桌面合成器的时钟";
        case RefreshSource::TargetRate: return L"目标屏幕的刷新率";
    }
    return L"";
}

}  // namespace

std::wstring RefreshSourceText(RefreshSource source) { return SourceText(source); }

RefreshGrid CaptionRefreshGrid(Caption& caption, double nowMs) {
    if (caption.refreshGrid) return caption.refreshGrid(nowMs);
    // The target screen is looked up once a tick: it is asked at every frame.
    const int index = TargetMonitorIndex(caption.model);
    const MonitorEntry* target = index >= 0 ? &caption.model.monitors[static_cast<size_t>(index)] : nullptr;
    RefreshReading reading;
    reading.targetIntervalMs = RefreshIntervalMs(target ? target->refreshHz : 0);
    reading.hasTarget = ReadTargetVBlanks(caption, target, reading.target);
    // The compositor is asked only when the screen's own blanks cannot be used.
    if (!reading.hasTarget || !PlausibleRefreshPeriod(reading.target.periodMs)) {
        reading.hasCompositor = ReadCompositorClock(caption, reading.compositor);
    }
    const RefreshChoice choice = ChooseRefreshGrid(reading);
    // Logged only when the source changes, with the period to two decimals, so the log gets one
    // line per switch rather than one per tick.
    if (choice.source != caption.refreshSource) {
        caption.refreshSource = choice.source;
        wchar_t period[32];
        std::swprintf(period, 32, L"%.2f", choice.grid.periodMs);
        LogEvent(L"字幕帧节奏改为按" + RefreshSourceText(choice.source) + L"（周期 " + period + L" 毫秒）");
    }
    return choice.grid;
}

bool PresentCaptionFrame(Caption& caption, HWND window) {
    if (!IsWindowVisible(window)) {
        // Nobody sees it: no drawing, no present, and no frames kept going
        // for measuring while paused; the next frame shown measures again.
        caption.motion.measuring = false;
        return false;
    }
    const SIZE view = CaptionViewSize(caption, window);
    // An empty client area has nothing to draw.
    if (view.cx < 1 || view.cy < 1) return false;
    FramePicture picture;
    // The layered renderer draws whole pixels; the composition renderer any fraction.
    const double offset = caption.motion.scrollOffset;
    picture.position = caption.renderers.compositionReady ? offset : std::floor(offset);
    picture.x = caption.model.settings.x;
    picture.y = caption.model.settings.y;
    picture.width = view.cx;
    picture.height = view.cy;
    // The pacer may skip a picture equal to the last one presented. A dirty strip or layout forces
    // a present even when the position and size are unchanged.
    picture.contentChanged = caption.stripDirty || caption.layoutDirty;
    if (!caption.pacer.ShouldPresent(picture)) return false;
    DispatchCaptionFrame(caption, window);
    caption.pacer.Presented(picture);
    ++caption.presentedFrames;
    return true;
}

bool CaptionClockTick(Caption& caption, HWND window, LONGLONG now) {
    // While paused the step only records the reading as the motion's time, so the pause never
    // becomes scroll distance.
    if (caption.model.paused) {
        StepCaptionMotion(caption, now);
        // A paused caption with nothing left to measure draws no frames.
        if (!caption.motion.measuring) return false;
        // The same picture, measured further.
        caption.pacer.Invalidate();
        return PresentCaptionFrame(caption, window);
    }
    if (!IsWindowVisible(window)) {
        // Hidden while playing: the offset still advances with time, but measuring stops until a
        // frame is shown.
        StepCaptionMotion(caption, now);
        caption.motion.measuring = false;
        return false;
    }
    const double nowMs = CaptionCounterMs(caption, now);
    const double refresh = RefreshInstantMs(CaptionRefreshGrid(caption, nowMs), nowMs);
    // Several ticks can fall within one refresh. Only the first one for a given refresh goes on;
    // the others return false.
    if (!caption.pacer.NewRefresh(refresh)) return false;
    caption.pacer.RefreshDone(refresh);
    // The motion as it will stand when this refresh shows.
    StepCaptionMotion(caption, CaptionMsCounter(caption, refresh));
    KeepCaptionTopmost(caption, window);
    if (!PresentCaptionFrame(caption, window)) return false;
    const double offset = caption.motion.scrollOffset;
    // Records the refresh and the offset actually drawn, floored when the layered renderer draws.
    caption.presents.Add(refresh, caption.renderers.compositionReady ? offset : std::floor(offset));
    return true;
}
