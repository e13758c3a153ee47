/*
 * Owns the composition renderer's devices, target and strips, and runs each frame. Initialise
 * creates the devices and then attaches the presenter. Each RenderFrame makes sure the target
 * matches the frame size, starts a new strip when the source or view changed, measures, and draws
 * every loop copy either from tiles or directly. It then ends the frame through the presenter.
 * Release tears everything down, objects made from the devices first, so after a lost device the
 * next frame initialises again.
 */
#include "ui/caption/composition/CompositionRenderer.h"

#include <chrono>

#include "ui/caption/composition/CompositionStrip.h"
#include "ui/caption/composition/DirectCompositionPresenter.h"

CompositionCaptionRenderer::CompositionCaptionRenderer()
    : CompositionCaptionRenderer(std::make_unique<DirectCompositionPresenter>()) {}

CompositionCaptionRenderer::CompositionCaptionRenderer(std::unique_ptr<CaptionPresenter> presenter)
    : presenter_(std::move(presenter)) {}

// Releasing here frees the devices and presenter even when the owner never called Release.
CompositionCaptionRenderer::~CompositionCaptionRenderer() { Release(); }

bool CompositionCaptionRenderer::Initialise(HWND window) {
    // A presenter that reported it cannot present stops device creation before any device is made.
    if (ready_) return true;
    if (!presenter_ || !presenter_->Available()) return false;
    window_ = window;
    HRESULT hr = devices_.Create();
    if (SUCCEEDED(hr)) hr = presenter_->Attach(window, devices_);
    // A failure at either step records its code and undoes whatever was created, such as devices
    // made before Attach failed.
    if (FAILED(hr)) {
        failure_ = hr;
        Release();
        return false;
    }
    ready_ = true;
    tilesStale_ = true;
    return true;
}

void CompositionCaptionRenderer::Release() {
    // Everything made from the devices goes before them.
    brush_.Reset();
    ReleaseTiles();
    base_.reset();
    pending_.reset();
    shown_.reset();
    target_.Reset();
    // The device context lets go of the target before the presenter releases the buffers behind
    // it.
    if (devices_.dc) devices_.dc->SetTarget(nullptr);
    if (presenter_) presenter_->Release();
    devices_.Release();
    ready_ = false;
    window_ = nullptr;
    // Zero sizes make the next EnsureTarget build a fresh target.
    targetWidth_ = targetHeight_ = 0;
    tileSetWidth_ = tileSetHeight_ = 0;
}

const CompositionGeometry& CompositionCaptionRenderer::strip() const {
    // With no strip shown, callers still get a reference, to an empty geometry.
    static const CompositionGeometry kNone;
    return shown_ ? shown_->geometry : kNone;
}

size_t CompositionCaptionRenderer::textsMeasured() const { return shown_ ? shown_->measuredTexts : 0; }

size_t CompositionCaptionRenderer::heldLayouts() const { return shown_ ? shown_->frameLayouts.size() : 0; }

size_t CompositionCaptionRenderer::entryBytes() const {
    // Up to three strips can hold sizes at once: shown, pending and base.
    return (shown_ ? shown_->bytes() : 0) + (pending_ ? pending_->bytes() : 0) + (base_ ? base_->bytes() : 0);
}

bool CompositionCaptionRenderer::measuring() const { return pending_ || (shown_ && !shown_->geometry.complete()); }

bool CompositionCaptionRenderer::EnsureTarget(int width, int height) {
    if (!ready_ || width <= 0 || height <= 0) return false;
    // An unchanged size reuses the target; for example, 800×60 twice returns at once the second
    // time.
    if (target_ && width == targetWidth_ && height == targetHeight_) return true;
    // The presenter resizes the buffers, which it can only do once nothing holds them.
    devices_.dc->SetTarget(nullptr);
    target_.Reset();
    const HRESULT hr = presenter_->EnsureTarget(devices_, width, height, target_);
    if (FAILED(hr) || !target_) {
        // A presenter that reports success but gives no target still counts as a failure.
        failure_ = FAILED(hr) ? hr : E_FAIL;
        return false;
    }
    devices_.dc->SetTarget(target_.Get());
    targetWidth_ = width;
    targetHeight_ = height;
    tilesStale_ = true;
    return true;
}

bool CompositionCaptionRenderer::RenderFrame(HWND window, CaptionFrame& frame) {
    // The stats are reset first, so a frame that returns early reports zeros.
    stats_ = CompositionFrameStats{};
    if (!frame.source) return false;
    if (!ready_ && !Initialise(window)) return false;
    if (!EnsureTarget(frame.width, frame.height)) return false;
    const Strip* newest = pending_ ? pending_.get() : shown_.get();
    const CompositionParameters* p = newest ? &newest->geometry.parameters() : nullptr;
    // The newest strip is compared, not the shown one, so a pending strip is not restarted every
    // frame. A resize from 800 to 1024 wide, or a different entry count, starts a new strip.
    const bool current = p && p->direction == frame.direction && p->viewWidth == frame.width &&
                         p->viewHeight == frame.height && p->entryCount == frame.source->EntryCount();
    if ((frame.stale || !current) && !StartStrip(frame)) return false;
    frame.stale = false;
    const auto measuringStart = std::chrono::steady_clock::now();
    Measure(frame);
    stats_.measuringMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - measuringStart).count();
    // Nothing is drawn until some strip has taken over.
    if (!shown_) return false;

    Strip& shown = *shown_;
    const CompositionGeometry& g = shown.geometry;
    const LoopFrame loop = Loop(frame);
    frame.scrollOffset = loop.offset;
    // Layouts live while their entries are drawn: this frame's are made anew or taken from the last.
    shown.lastLayouts = std::move(shown.frameLayouts);
    shown.frameLayouts.clear();
    // Tiles hold the whole strip, so they wait until it is measured.
    const bool tiled = tilesAllowed_ && g.complete() && BuildTiles(*frame.source);
    stats_.tiled = tiled;

    ID2D1DeviceContext& dc = *devices_.dc.Get();
    dc.BeginDraw();
    dc.Clear(D2D1::ColorF(0, 0, 0, 0));
    dc.SetTransform(D2D1::Matrix3x2F::Identity());
    const bool horizontal = g.horizontal();
    // Each copy is offset only along the scroll axis.
    for (int copy = loop.copies.first; copy <= loop.copies.last; ++copy) {
        const double at = loop.CopyAt(copy);
        const double x = horizontal ? at : 0.0;
        const double y = horizontal ? 0.0 : at;
        if (tiled) {
            BlitTiles(x, y);
        } else {
            DrawStripDirectly(*frame.source, x, y);
        }
    }
    shown.lastLayouts.clear();
    const FrameResult result = presenter_->EndFrame(dc);
    // A drawing failure is recorded in preference to the presentation's.
    if (FAILED(result.drawn) || FAILED(result.presented)) failure_ = FAILED(result.drawn) ? result.drawn : result.presented;
    switch (OutcomeOf(result)) {
        case FrameOutcome::Presented: return true;
        // Release clears ready_, so the next RenderFrame calls Initialise and rebuilds the
        // devices.
        case FrameOutcome::DeviceLost: Release(); return false;
        case FrameOutcome::Failed: return false;
    }
    return false;
}
