#include "ui/caption/CaptionFrameClock.h"

#include <cmath>

#include "app/AppState.h"
#include "platform/CompositorTiming.h"
#include "ui/caption/Caption.h"
#include "ui/caption/CaptionMotion.h"
#include "ui/caption/CaptionWindow.h"
#include "ui/caption/Monitors.h"
#include "ui/caption/composition/CompositionRenderer.h"

LONGLONG CaptionClockNow() {
    if (g_app.caption->clock) return g_app.caption->clock();
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

double CaptionCounterMs(LONGLONG counter) {
    return g_app.counterFrequency > 0 ? 1000.0 * static_cast<double>(counter) / static_cast<double>(g_app.counterFrequency)
                                      : 0.0;
}

LONGLONG CaptionMsCounter(double ms) {
    return static_cast<LONGLONG>(std::llround(ms * static_cast<double>(g_app.counterFrequency) / 1000.0));
}

RefreshGrid CaptionRefreshGrid(double nowMs) {
    const Caption& caption = *g_app.caption;
    if (caption.refreshGrid) return caption.refreshGrid(nowMs);
    CompositorRefresh refresh;
    const bool ours = caption.composition && caption.renderers.composition == caption.composition.get();
    bool known = caption.renderers.compositionReady && ours && caption.composition->NextRefresh(refresh);
    if (!known) known = ReadCompositorRefresh(refresh);
    RefreshGrid grid;
    if (known && g_app.counterFrequency > 0) {
        grid.vblankMs = CaptionCounterMs(refresh.vblankCounter);
        grid.periodMs = CaptionCounterMs(refresh.periodCounter);
    } else {
        // No compositor to ask: a grid of the screen's own rate.
        grid.periodMs = TargetRefreshIntervalMs();
    }
    return grid;
}

bool PresentCaptionFrame(HWND window) {
    if (!IsWindowVisible(window)) {
        // Nobody sees it: no drawing, no present, and no frames kept going
        // for measuring while paused; the next frame shown measures again.
        g_app.caption->motion.measuring = false;
        return false;
    }
    const SIZE view = CaptionViewSize(window);
    if (view.cx < 1 || view.cy < 1) return false;
    Caption& caption = *g_app.caption;
    FramePicture picture;
    // The layered renderer draws whole pixels; the composition renderer any fraction.
    const double offset = caption.motion.scrollOffset;
    picture.position = caption.renderers.compositionReady ? offset : std::floor(offset);
    picture.x = g_app.model.settings.x;
    picture.y = g_app.model.settings.y;
    picture.width = view.cx;
    picture.height = view.cy;
    picture.contentChanged = g_app.model.captionStripDirty || g_app.model.captionLayoutDirty;
    if (!caption.pacer.ShouldPresent(picture)) return false;
    DispatchCaptionFrame(window);
    caption.pacer.Presented(picture);
    ++caption.presentedFrames;
    return true;
}

bool CaptionClockTick(HWND window, LONGLONG now) {
    Caption& caption = *g_app.caption;
    if (g_app.model.paused) {
        StepCaptionMotion(now);
        if (!caption.motion.measuring) return false;
        // The same picture, measured further.
        caption.pacer.Invalidate();
        return PresentCaptionFrame(window);
    }
    if (!IsWindowVisible(window)) {
        StepCaptionMotion(now);
        caption.motion.measuring = false;
        return false;
    }
    const double nowMs = CaptionCounterMs(now);
    const double refresh = RefreshInstantMs(CaptionRefreshGrid(nowMs), nowMs);
    if (!caption.pacer.NewRefresh(refresh)) return false;
    caption.pacer.RefreshDone(refresh);
    // The motion as it will stand when this refresh shows.
    StepCaptionMotion(CaptionMsCounter(refresh));
    KeepCaptionTopmost(window);
    return PresentCaptionFrame(window);
}
