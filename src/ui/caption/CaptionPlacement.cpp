#include "ui/caption/CaptionPlacement.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "model/Model.h"
#include "ui/caption/Caption.h"
#include "ui/caption/CaptionContent.h"
#include "ui/caption/CaptionWindow.h"
#include "ui/caption/CaptionWindowRect.h"
#include "commands/SettingsCommands.h"
#include "ui/caption/Monitors.h"

namespace {

constexpr int kMinimumCaptionHeight = 64;
constexpr double kLineFactor = 1.35;

}  // namespace

int MinimumCaptionHeight(Caption& caption) {
    const int text = static_cast<int>(std::ceil(kLineFactor * CaptionFontPixels(caption))) + GlyphPadding(caption.model);
    return std::max(kMinimumCaptionHeight, text);
}

void EnsureMinimumCaptionHeight(Caption& caption) { KeepMinimumCaptionHeight(caption.model, MinimumCaptionHeight(caption)); }

void ApplyCaptionPlacement(Caption& caption) {
    HWND window = caption.window;
    if (!window) return;
    EnsureMinimumCaptionHeight(caption);
    InvalidateCaptionLayout(caption);
    const HWND order = caption.model.settings.topMost ? HWND_TOPMOST : HWND_NOTOPMOST;
    const RECT r = CaptionWindowRect(caption);
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    if (caption.renderers.compositionReady) {
        UINT flags = SWP_NOACTIVATE;
        if (!caption.model.paused) flags |= SWP_SHOWWINDOW;
        SetWindowPos(window, order, r.left, r.top, width, height, flags);
    } else {
        // The layered renderer gives its window the size of the band that
        // holds text at each present. Mapped at the whole rectangle first, a
        // vertical caption would be the size of its screen, which a window
        // manager takes for a full-screen window and stacks under a focused
        // slide show: the first frame is presented before the window shows.
        // A hidden window takes the whole rectangle (nobody sees it); a shown
        // one is moved by its next present.
        if (caption.model.paused) ShowWindow(window, SW_HIDE);
        const UINT keep = IsWindowVisible(window) ? SWP_NOMOVE | SWP_NOSIZE : 0;
        SetWindowPos(window, order, r.left, r.top, width, height, SWP_NOACTIVATE | keep);
        if (!caption.model.paused) {
            DispatchCaptionFrame(caption, window);
            ShowWindow(window, SW_SHOWNOACTIVATE);
        }
    }
    // Placing never shows a paused caption.
    if (caption.model.paused) ShowWindow(window, SW_HIDE);
    InvalidateRect(window, nullptr, FALSE);
}
