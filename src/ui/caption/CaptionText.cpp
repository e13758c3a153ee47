/*
 * Measures and draws the caption's text runs with GDI+ in a CaptionTextStyle built from the
 * settings and the screen scale. SetStyle must succeed before Measure returns more than padding or
 * Draw draws anything; it rebuilds the font and drops the cached glyph metrics and line height.
 * Widths come either from per-character glyph metrics, when the text is set glyph by glyph, or
 * from the bounds of the text's glyph path. Either way a run is aligned to its ink unless it is a
 * separator or ends in a blank. Draw uses the same metrics to draw only the glyphs that can reach
 * the clip range, painting the shadow, the outline stroke and then the fill.
 */
#include "ui/caption/CaptionText.h"

#include <objidl.h>  // before gdiplus.h, which needs PROPID
#include <gdiplus.h>

#include <algorithm>
#include <cmath>
#include <cwctype>
#include <unordered_map>

#include "model/Model.h"
#include "ui/caption/Caption.h"
#include "ui/caption/CaptionContent.h"
#include "ui/caption/Monitors.h"
#include "core/caption/GlyphRuns.h"

namespace {

// Full alpha, since a COLORREF carries none.
Gdiplus::Color Opaque(COLORREF c) { return Gdiplus::Color(0xFF, GetRValue(c), GetGValue(c), GetBValue(c)); }

constexpr wchar_t kAdvanceProbe[] = L"|";

int OutlinePad(const CaptionTextStyle& s) {
    return s.outline ? static_cast<int>(std::ceil(s.outlineWidth)) + 1 : 0;
}

}  // namespace

CaptionTextStyle CurrentCaptionTextStyle(Caption& caption) {
    const AppSettings& st = caption.model.settings;
    const double scale = ScreenScale(caption.model);
    CaptionTextStyle s;
    s.face = st.fontFace;
    s.emPixels = static_cast<float>(CaptionFontPixels(caption));
    s.bold = st.bold;
    s.outline = st.textOutline;
    // The outline width and the shadow distance scale with the screen and are clamped to 0.5–24
    // and 0.5–40 pixels. For example, an outline size of 2 on a 1.5× screen gives 3.
    s.outlineWidth = static_cast<float>(std::clamp(scale * st.outlineSize, 0.5, 24.0));
    s.shadow = st.textShadow;
    s.shadowDistance = static_cast<float>(std::clamp(scale * st.shadowSize, 0.5, 40.0));
    s.outlineColor = st.outlineColor;
    s.shadowColor = st.shadowColor;
    s.padding = GlyphPadding(caption.model);
    return s;
}

struct CaptionTextEngine::Impl {
    CaptionTextStyle style;
    std::unique_ptr<Gdiplus::FontFamily> family;
    std::unique_ptr<Gdiplus::Font> font;
    std::unique_ptr<Gdiplus::StringFormat> format;
    // False until SetStyle has made the family, format and font without error; Measure and Draw
    // check it.
    bool usable = false;
    mutable float lineHeight = -1;  // measured on first use, for this font
    mutable std::unordered_map<wchar_t, GlyphMetrics> glyphs;  // this font's, measured on first use

    int FontStyle() const { return style.bold ? Gdiplus::FontStyleBold : Gdiplus::FontStyleRegular; }

    // The glyph outlines of text with its pen origin at (x, y), as drawn.
    void AddText(Gdiplus::GraphicsPath& path, const std::wstring& text, float x, float y) const {
        path.AddString(text.c_str(), static_cast<INT>(text.size()), family.get(), FontStyle(), style.emPixels,
                       Gdiplus::PointF(x, y), format.get());
    }

    // The bounds of the glyph path set at the origin. On error the rectangle is empty, which
    // callers take as no ink.
    Gdiplus::RectF InkBounds(const std::wstring& text) const {
        Gdiplus::GraphicsPath path(Gdiplus::FillModeAlternate);
        AddText(path, text, 0, 0);
        Gdiplus::RectF bounds;
        if (path.GetBounds(&bounds) != Gdiplus::Ok) return Gdiplus::RectF();
        return bounds;
    }

    // Trailing blanks are meant as space, and a separator's advance is the
    // spacing between entries; any other run spans its ink.
    static bool InkAligned(CaptionRunKind kind, const std::wstring& text) {
        // text is never empty here, because Measure, MeasureByPaths and Draw return early on empty
        // text.
        return kind != CaptionRunKind::Separator && !std::iswspace(text.back());
    }

    // Where the pen stands after the text: a bar set after it moves by exactly that much.
    float Advance(const std::wstring& text) const {
        // Measured through a probe bar, so trailing blanks without ink still count. If the bar's
        // right edge is 3 alone and 27 after the text, the advance is 24.
        return InkBounds(text + kAdvanceProbe).GetRight() - InkBounds(kAdvanceProbe).GetRight();
    }

    const GlyphMetrics& Glyph(wchar_t c) const {
        // Cached per character until SetStyle clears the map. The returned reference stays valid
        // on later inserts, since unordered_map does not move its elements.
        auto found = glyphs.find(c);
        if (found != glyphs.end()) return found->second;
        const std::wstring one(1, c);
        const Gdiplus::RectF ink = InkBounds(one);
        GlyphMetrics g;
        g.advance = Advance(one);
        // A glyph without ink, such as a space, has empty bounds.
        g.inked = ink.Width > 0 || ink.Height > 0;
        g.inkLeft = ink.X;
        g.inkRight = ink.GetRight();
        return glyphs.emplace(c, g).first->second;
    }

    float WidthByPaths(const std::wstring& text, CaptionRunKind kind) const {
        const Gdiplus::RectF ink = InkAligned(kind, text) ? InkBounds(text) : Gdiplus::RectF();
        // Without ink (a separator, a trailing blank, or blanks only) a run's width is its
        // advance.
        return ink.Width > 0 ? ink.Width : Advance(text);
    }

    // From the glyphs' own metrics where the text is set glyph by glyph (the
    // same result as its whole path, without building it), else from the path.
    float Width(const std::wstring& text, CaptionRunKind kind) const {
        if (!SetGlyphByGlyph(text)) return WidthByPaths(text, kind);
        const RunExtent run = ExtentOf(text, [this](wchar_t c) -> const GlyphMetrics& { return Glyph(c); });
        // The same rule as WidthByPaths: the ink span when the run is aligned and inked, else the
        // summed advance.
        return InkAligned(kind, text) && run.inked ? run.inkRight - run.inkLeft : run.advance;
    }

    float LineHeight(HDC dc) const {
        if (lineHeight < 0) {
            // One line of this font is as high whatever it holds: measured once per font.
            Gdiplus::Graphics graphics(dc);
            graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
            Gdiplus::RectF box;
            const std::wstring sample = kRowHeightSample;
            // Measured with the same anti-aliased grid-fit hint that Draw uses.
            graphics.MeasureString(sample.c_str(), static_cast<INT>(sample.size()), font.get(),
                                   Gdiplus::RectF(0, 0, 0, 0), format.get(), &box);
            lineHeight = box.Height;
        }
        return lineHeight;
    }

    // Rounds to whole pixels and adds the padding, and a negative width counts as 0. A width of
    // 41.6 with padding 4 gives 46, and a line height of 19.3 gives 23.
    RunSize Size(HDC dc, float width) const {
        return RunSize{static_cast<int>(std::max(0.0f, width) + 0.5f) + style.padding,
                       static_cast<int>(LineHeight(dc) + 0.5f) + style.padding};
    }
};

CaptionTextEngine::CaptionTextEngine() : impl_(std::make_unique<Impl>()) {}
CaptionTextEngine::~CaptionTextEngine() = default;

// Every style change drops the cached line height and glyph metrics, since they belong to the old
// font.
bool CaptionTextEngine::SetStyle(const CaptionTextStyle& style) {
    Impl& d = *impl_;
    d.style = style;
    d.lineHeight = -1;
    d.glyphs.clear();
    // The typographic format is cloned once and kept across styles; only Reset drops it.
    if (!d.format) d.format.reset(Gdiplus::StringFormat::GenericTypographic()->Clone());
    d.family = std::make_unique<Gdiplus::FontFamily>(style.face.c_str());
    // A face GDI+ cannot make leaves the engine unusable, and Measure then returns only padding.
    d.usable = d.family->GetLastStatus() == Gdiplus::Ok && d.format;
    d.font.reset();
    if (d.usable) {
        d.font = std::make_unique<Gdiplus::Font>(d.family.get(), style.emPixels, d.FontStyle(), Gdiplus::UnitPixel);
        d.usable = d.font->GetLastStatus() == Gdiplus::Ok;
    }
    return d.usable;
}

// After Reset, SetStyle must run again before the engine measures or draws.
void CaptionTextEngine::Reset() {
    impl_->font.reset();
    impl_->family.reset();
    impl_->format.reset();
    impl_->usable = false;
}

void CaptionTextEngine::ShareMeasuresOf(const CaptionTextEngine& other) {
    Impl& d = *impl_;
    const Impl& o = *other.impl_;
    // Copies the caches only between two distinct usable engines of the same font, so the second
    // engine does not measure the same glyphs again.
    if (&d == &o || !d.usable || !o.usable || !d.style.SameFont(o.style)) return;
    d.glyphs = o.glyphs;
    d.lineHeight = o.lineHeight;
}

RunSize CaptionTextEngine::Measure(HDC dc, const std::wstring& text, CaptionRunKind kind) const {
    const Impl& d = *impl_;
    // Empty text takes no room, not even padding.
    if (text.empty()) return RunSize{0, 0};
    if (!d.usable) return RunSize{d.style.padding, d.style.padding};
    return d.Size(dc, d.Width(text, kind));
}

// Always measures through the glyph path, even for text that Measure would take glyph by glyph.
RunSize CaptionTextEngine::MeasureByPaths(HDC dc, const std::wstring& text, CaptionRunKind kind) const {
    const Impl& d = *impl_;
    if (text.empty()) return RunSize{0, 0};
    if (!d.usable) return RunSize{d.style.padding, d.style.padding};
    return d.Size(dc, d.WidthByPaths(text, kind));
}

void CaptionTextEngine::Draw(Gdiplus::Graphics& graphics, float x, float y, const std::wstring& text,
                             CaptionRunKind kind, COLORREF colour, float clipLeft, float clipRight) const {
    const Impl& d = *impl_;
    const CaptionTextStyle& s = d.style;
    if (text.empty() || !d.usable) return;
    graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
    graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
    const float p = static_cast<float>(OutlinePad(s));
    // The glyphs to draw and where the first one's pen stands.
    std::wstring part;
    // The pen starts p pixels in, so the outline stroke, which reaches outlineWidth outside the
    // glyphs, stays inside the run's box.
    float penX = x + p;
    if (SetGlyphByGlyph(text)) {
        // Glyphs sit at the sums of their advances, so a run's ink and its
        // visible glyphs are known without its path: only the glyphs that
        // can reach [clipLeft, clipRight] are drawn, a long name costs what
        // shows of it.
        const auto glyph = [&d](wchar_t c) -> const GlyphMetrics& { return d.Glyph(c); };
        const RunExtent run = ExtentOf(text, glyph);
        if (d.InkAligned(kind, text) && run.inked) penX -= run.inkLeft;  // its ink starts at x, as measured
        // How far past a glyph's edges its drawing can reach: the outline padding, the shadow
        // offset and two pixels of slack. An outline of 3 and a shadow of 2 give 4 + 2 + 2 = 8.
        const float reach = p + (s.shadow ? s.shadowDistance : 0.0f) + 2.0f;
        size_t first = 0;
        float pen = penX;
        // Skips the glyphs whose right edge plus reach falls before clipLeft, moving the pen past
        // each one.
        while (first < text.size()) {
            const GlyphMetrics& g = d.Glyph(text[first]);
            if (pen + std::max(g.advance, g.inkRight) + reach >= clipLeft) break;
            pen += g.advance;
            ++first;
        }
        size_t last = first;
        float end = pen;
        // Takes glyphs until one whose left edge, less the reach, lies after clipRight. A negative
        // inkLeft lets a glyph reach to the left of its pen.
        while (last < text.size()) {
            const GlyphMetrics& g = d.Glyph(text[last]);
            if (end + std::min(0.0f, g.inkLeft) - reach > clipRight) break;
            end += g.advance;
            ++last;
        }
        // No glyph reaches the clip range, so nothing is drawn.
        if (first >= last) return;
        part = text.substr(first, last - first);
        penX = pen;
    } else {
        part = text;
        Gdiplus::RectF ink;
        // Other text is drawn whole, shifted so that its ink starts at x as Measure counted it.
        if (d.InkAligned(kind, text)) {
            ink = d.InkBounds(text);
            if (ink.Width > 0) penX -= ink.X;
        }
    }
    Gdiplus::SolidBrush brush(Opaque(colour));
    Gdiplus::GraphicsPath path(Gdiplus::FillModeAlternate);
    d.AddText(path, part, penX, y + p);
    // Shadow first, then outline, then fill. The fill covers the inner half of the stroke, and
    // both cover the shadow.
    if (s.shadow) {
        Gdiplus::GraphicsPath shadow(Gdiplus::FillModeAlternate);
        d.AddText(shadow, part, penX + s.shadowDistance, y + p + s.shadowDistance);
        Gdiplus::SolidBrush shadowBrush(Opaque(s.shadowColor));
        graphics.FillPath(&shadowBrush, &shadow);
    }
    if (s.outline) {
        Gdiplus::Pen pen(Opaque(s.outlineColor), 2.0f * s.outlineWidth);
        pen.SetLineJoin(Gdiplus::LineJoinRound);
        graphics.DrawPath(&pen, &path);
    }
    graphics.FillPath(&brush, &path);
}
