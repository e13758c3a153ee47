/*
 * Small helpers for the caption's state and size: dirty flags, repaint, the font's pixel height
 * from DPI and screen scale, and the padding outline and shadow need.
 */
#include "ui/caption/CaptionContent.h"

#include <algorithm>
#include <cmath>

#include "model/Model.h"
#include "ui/caption/Caption.h"
#include "platform/Dpi.h"
#include "ui/caption/CaptionLayout.h"
#include "ui/caption/Monitors.h"

void InvalidateCaptionLayout(Caption& caption) {
    caption.layoutDirty = true;
    caption.stripDirty = true;
}

void RepaintCaption(Caption& caption) {
    if (caption.window) InvalidateRect(caption.window, nullptr, FALSE);
}

int CaptionFontPixels(Caption& caption) {
    UINT dpi = WindowDpi(caption.operatorWindow);
    // The DPI falls back from the operator window to the screen DC's LOGPIXELSY, then to 96.
    if (dpi == 0) {
        WindowDC screen(nullptr);
        if (screen) dpi = static_cast<UINT>(GetDeviceCaps(screen.get(), LOGPIXELSY));
    }
    if (dpi == 0) dpi = 96;
    // Points to pixels: 24 pt at 144 dpi gives 48 px, before the screen scale and the 10 to 640
    // clamp.
    const int base = MulDiv(caption.model.settings.fontSize, static_cast<int>(dpi), 72);
    const double scaled = std::round(base * ScreenScale(caption.model));
    return static_cast<int>(std::clamp(scaled, 10.0, 640.0));
}

int GlyphPaddingFor(bool outline, int outlineSize, bool shadow, int shadowSize, double scale) {
    int po = 0;
    if (outline) po = static_cast<int>(std::ceil(std::clamp(scale * outlineSize, 0.5, 24.0))) + 1;
    int ps = 0;
    if (shadow) ps = static_cast<int>(std::ceil(std::clamp(scale * shadowSize, 0.5, 40.0))) + 1;
    // Outline 2, shadow 4, scale 1: po = 3, ps = 5, padding 3 + 5 = 8; outline alone gives 2 × po.
    return po + std::max(po, ps);
}

int GlyphPadding(const Model& model) {
    const AppSettings& s = model.settings;
    return GlyphPaddingFor(s.textOutline, s.outlineSize, s.textShadow, s.shadowSize, ScreenScale(model));
}
