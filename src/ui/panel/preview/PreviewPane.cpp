/*
 * Runs the preview child window of the control panel. It shows either a caption sample or, on the
 * position page, a scaled target screen with the caption's area, and on that page lets the
 * operator drag the caption. Painting goes to a memory bitmap first. The caption sample is drawn
 * with GDI+ paths as shadow, outline and fill, with the amount placed after the name's ink.
 * Dragging follows a fixed order: button down captures the mouse and records the starting cursor
 * and caption origin. Each move maps the cursor offset from preview pixels to work-area pixels,
 * clamps it and moves the caption. Button up releases capture and saves the settings once.
 */
#include "ui/panel/preview/PreviewPane.h"

#include <objidl.h>  // before gdiplus.h, which needs PROPID
#include <gdiplus.h>
#include <windowsx.h>

#include <algorithm>
#include <memory>

#include "ui/caption/Caption.h"
#include "platform/Dpi.h"
#include "ui/caption/CaptionPlacement.h"
#include "core/list/AmountText.h"
#include "core/list/DisplayText.h"
#include "ui/panel/ControlPanel.h"
#include "ui/panel/SettingsControls.h"
#include "ui/panel/StatusLine.h"
#include "commands/SettingsCommands.h"

namespace {

// The value of currentPage on which the preview shows the position face.
constexpr int kPositionPage = 1;



bool PositionFace(ControlPanel& panel) { return panel.currentPage == kPositionPage; }

// The position face always uses the light background. Otherwise previewBackground picks it, and
// unknown values fall back to light.
COLORREF BackgroundColour(ControlPanel& panel) {
    if (PositionFace(panel)) return kPreviewLight;
    switch (panel.previewBackground) {
        case 1: return kPreviewDark;
        case 2: return kPreviewRed;
        default: return kPreviewLight;
    }
}

// Width over height of the work area, or 1.0 when the height is zero or negative so nothing
// divides by zero.
double Aspect(const RECT& work) {
    const int height = work.bottom - work.top;
    return height > 0 ? static_cast<double>(work.right - work.left) / height : 1.0;
}

// COLORREF has no alpha, so full opacity is set explicitly.
Gdiplus::Color Opaque(COLORREF c) { return Gdiplus::Color(0xFF, GetRValue(c), GetGValue(c), GetBValue(c)); }

// One run of the sample: shadow, outline, then the fill. Returns how far its ink reaches past x.
float DrawSampleRun(ControlPanel& panel, Gdiplus::Graphics& graphics, const Gdiplus::FontFamily& family, int style, float em,
                    const Gdiplus::StringFormat& format, const std::wstring& text, float x, float y, COLORREF fill) {
    const AppSettings& s = panel.model.settings;
    Gdiplus::GraphicsPath path;
    // One path serves all three layers, so shadow, outline and fill line up exactly.
    path.AddString(text.c_str(), static_cast<INT>(text.size()), &family, style, em, Gdiplus::PointF(x, y), &format);
    if (s.textShadow) {
        // The shadow is a shifted clone so the original path stays in place for the outline and
        // the fill.
        std::unique_ptr<Gdiplus::GraphicsPath> shadow(path.Clone());
        Gdiplus::Matrix shift;
        shift.Translate(static_cast<float>(S(panel, s.shadowSize)), static_cast<float>(S(panel, s.shadowSize)));
        shadow->Transform(&shift);
        Gdiplus::SolidBrush shadowBrush(Opaque(s.shadowColor));
        graphics.FillPath(&shadowBrush, shadow.get());
    }
    if (s.textOutline) {
        Gdiplus::Pen pen(Opaque(s.outlineColor), static_cast<float>(S(panel, s.outlineSize)));
        pen.SetLineJoin(Gdiplus::LineJoinRound);
        graphics.DrawPath(&pen, &path);
    }
    Gdiplus::SolidBrush brush(Opaque(fill));
    // The fill is drawn last so it covers the inner half of the outline stroke and the shadow.
    graphics.FillPath(&brush, &path);
    // The amount follows the name's last ink, as in the caption.
    Gdiplus::RectF bounds;
    // An empty or failed path reports no width, so the amount starts right after the gap.
    if (path.GetBounds(&bounds) != Gdiplus::Ok || bounds.Width <= 0) return 0;
    return bounds.GetRight() - x;
}

void PaintCaptionFace(ControlPanel& panel, HDC dc) {
    const AppSettings& s = panel.model.settings;
    Gdiplus::Graphics graphics(dc);
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
    std::unique_ptr<Gdiplus::FontFamily> family = std::make_unique<Gdiplus::FontFamily>(s.fontFace.c_str());
    // An unknown face falls back to one fixed family. If that also fails, nothing is drawn.
    if (family->GetLastStatus() != Gdiplus::Ok) family = std::make_unique<Gdiplus::FontFamily>(L"Microsoft YaHei");
    if (family->GetLastStatus() != Gdiplus::Ok) return;
    // Cloned so the no-wrap flag is set on a copy, not on the shared generic typographic format.
    std::unique_ptr<Gdiplus::StringFormat> format(Gdiplus::StringFormat::GenericTypographic()->Clone());
    if (!format) return;
    format->SetFormatFlags(format->GetFormatFlags() | Gdiplus::StringFormatFlagsNoWrap);
    const int style = s.bold ? Gdiplus::FontStyleBold : Gdiplus::FontStyleRegular;
    const float em = static_cast<float>(PreviewFontPixels(s.fontSize, panel.dpiScale));

    const bool empty = panel.model.list.empty();
    // An empty list shows a placeholder name and no amount.
    const std::wstring name = empty ? L"暂无名单" : DisplayCut(panel.model.list.front().name, kPreviewTextLimit);
    const float x = static_cast<float>(S(panel, 14));
    const float y = static_cast<float>(S(panel, 49));
    const float nameWidth = DrawSampleRun(panel, graphics, *family, style, em, *format, name, x, y, s.textColor);
    if (empty) return;
    const std::wstring amount =
        DisplayCut(FormatAmountForDisplay(DisplayCut(panel.model.list.front().amount, kPreviewTextLimit), panel.model.settings.thousandsSeparator), kPreviewTextLimit);
    // The amount starts after the name's ink plus the scaled gap, capped by PreviewGap.
    DrawSampleRun(panel, graphics, *family, style, em, *format, amount,
                  x + nameWidth + static_cast<float>(PreviewGap(s.nameAmountGap, panel.dpiScale)), y, s.amountColor);
}

void PaintPositionFace(ControlPanel& panel, HDC dc, const RECT& client) {
    const RECT work = TargetWorkArea(panel.model);
    // Both rectangles come from the same functions OnDragMove uses, so the picture and the drag
    // agree.
    const RECT screen = PreviewScreenRect(client.right, client.bottom, work, panel.dpiScale);
    UniqueBrush screenBrush(CreateSolidBrush(kPreviewScreen));
    FillRect(dc, &screen, screenBrush.get());
    const RECT caption = PreviewCaptionRect(screen, work, ActiveCaptionRect(panel.model.settings), panel.dpiScale);
    RECT visible{};
    // Only the part of the caption inside the drawn screen is filled.
    if (!IntersectRect(&visible, &caption, &screen)) return;  // wholly outside the target screen
    UniqueBrush areaBrush(CreateSolidBrush(kPreviewCaptionArea));
    FillRect(dc, &visible, areaBrush.get());
}

LRESULT OnPaint(ControlPanel& panel, HWND window) {
    PaintScope paint(window);
    RECT client{};
    GetClientRect(window, &client);
    // Drawn off screen first, so that dragging never flickers.
    MemoryDC memory(paint.get());
    // The bitmap is at least 1×1, since a zero-sized client would make CreateCompatibleBitmap
    // fail.
    UniqueBitmap bitmap(CreateCompatibleBitmap(paint.get(), std::max(1L, client.right), std::max(1L, client.bottom)));
    // If the memory DC or bitmap could not be made, drawing goes straight to the window.
    HDC dc = (memory && bitmap) ? memory.get() : paint.get();
    SelectedObject selected(memory.get(), bitmap.get());

    const COLORREF background = BackgroundColour(panel);
    UniqueBrush fill(CreateSolidBrush(background));
    FillRect(dc, &client, fill.get());
    FrameRect(dc, &client, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
    RECT heading{S(panel, 12), S(panel, 4), client.right - S(panel, 10), S(panel, 26)};
    SelectedObject font(dc, panel.smallFont.get());
    SetBkMode(dc, TRANSPARENT);
    // The heading colour depends on whether the background is light or one of the other colours.
    SetTextColor(dc, background == kPreviewLight ? kPreviewHeadingOnLight : kPreviewHeadingOnColour);
    DrawTextW(dc, PositionFace(panel) ? L"位置预览" : L"字幕预览", -1, &heading,
              DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    if (PositionFace(panel)) {
        PaintPositionFace(panel, dc, client);
    } else {
        PaintCaptionFace(panel, dc);
    }
    // Copied only when drawing went off screen.
    if (dc != paint.get()) BitBlt(paint.get(), 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
    return 0;
}

LRESULT OnButtonDown(ControlPanel& panel, HWND window, LPARAM lParam) {
    // Capture keeps move and release messages coming here even when the cursor leaves the preview.
    SetCapture(window);
    panel.drag.cursor = POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    // The start cursor and caption origin are kept so each move is computed from the press, and
    // rounding never builds up over a drag.
    panel.drag.caption = POINT{panel.model.settings.x, panel.model.settings.y};
    return 0;
}

LRESULT OnDragMove(ControlPanel& panel, HWND window, LPARAM lParam) {
    const AppSettings& s = panel.model.settings;
    RECT client{};
    GetClientRect(window, &client);
    const RECT work = TargetWorkArea(panel.model);
    const RECT screen = PreviewScreenRect(client.right, client.bottom, work, panel.dpiScale);
    const POINT moved = DraggedCaptionPosition(panel.drag.caption, GET_X_LPARAM(lParam) - panel.drag.cursor.x,
                                               GET_Y_LPARAM(lParam) - panel.drag.cursor.y, screen, work, s.width,
                                               s.height);
    // Moves the caption live but does not save. Saving waits for the button release.
    MoveCaption(panel.model, PanelViews(panel), moved);
    InvalidateRect(window, nullptr, FALSE);
    return 0;
}

LRESULT OnButtonUp(ControlPanel& panel) {
    ReleaseCapture();
    // Saved once per drag, at release.
    const bool saved = SaveSettings(panel.model);
    SetStatusText(panel, saved ? L"位置已更新并保存" : L"位置已更新，保存失败", true);
    return 0;
}

}  // namespace

int PreviewFontPixels(int fontSize, double dpiScale) {
    // Two thirds of the caption size, clamped to 18–32 before DPI scaling: size 36 gives 24, size
    // 60 gives 40 and then 32.
    return ScaleLogical(std::clamp(2 * fontSize / 3, 18, 32), dpiScale);
}

// Caps the gap at 50 logical pixels so the amount stays within the preview.
int PreviewGap(int nameAmountGap, double dpiScale) { return ScaleLogical(std::min(nameAmountGap, 50), dpiScale); }

RECT PreviewScreenRect(int cw, int ch, const RECT& work, double dpiScale) {
    const double a = Aspect(work);
    // d is the screen width: the smaller of the width left after the side margin and the width the
    // height allows at the work area's aspect. With cw 400, ch 260, scaled margins 30 and 34, and
    // a 1920×1080 work area, d = min(370, 401) = 370.
    const int d = std::min(cw - ScaleLogical(30, dpiScale), static_cast<int>((ch - ScaleLogical(34, dpiScale)) * a));
    RECT r{};
    r.left = (cw - d) / 2;
    r.right = (cw + d) / 2;
    r.top = ScaleLogical(26, dpiScale);
    // Continuing the example: left 15, right 385, height 370 / 1.78 = 208.
    r.bottom = r.top + static_cast<int>(d / a);
    return r;
}

RECT PreviewCaptionRect(const RECT& screen, const RECT& work, const RECT& caption, double dpiScale) {
    const int workWidth = work.right - work.left;
    // u is preview pixels per work-area pixel, about 370 / 1920 ≈ 0.19 in the example.
    const double u = workWidth > 0 ? static_cast<double>(screen.right - screen.left) / workWidth : 1.0;
    const int x = caption.left - work.left;
    const int y = caption.top - work.top;
    RECT r{};
    r.left = screen.left + static_cast<int>(x * u);
    r.top = screen.top + static_cast<int>(y * u);
    r.right = screen.left + static_cast<int>((x + (caption.right - caption.left)) * u);
    // Ensures at least 5 scaled pixels of height so a thin caption stays visible.
    r.bottom = std::max(screen.top + static_cast<int>((y + (caption.bottom - caption.top)) * u),
                        r.top + ScaleLogical(5, dpiScale));
    return r;
}

POINT DraggedCaptionPosition(POINT start, int dx, int dy, const RECT& screen, const RECT& work, int width, int height) {
    const int screenWidth = screen.right - screen.left;
    // k is the inverse of u: a 10-pixel drag with k ≈ 5.19 moves the caption 51 work-area pixels.
    const double k = screenWidth > 0 ? static_cast<double>(work.right - work.left) / screenWidth : 1.0;
    const int x = start.x + static_cast<int>(dx * k);
    const int y = start.y + static_cast<int>(dy * k);
    // Keeps the whole caption inside the work area. When the caption is larger than the work area,
    // max pins it to the left or top edge.
    return POINT{std::clamp(x, static_cast<int>(work.left), std::max<int>(work.left, work.right - width)),
                 std::clamp(y, static_cast<int>(work.top), std::max<int>(work.top, work.bottom - height))};
}

LRESULT CALLBACK PreviewWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    ControlPanel* owner = PanelOf(window);
    // Until the window is tied to a panel, every message goes to the default procedure.
    if (!owner) return DefWindowProcW(window, message, wParam, lParam);
    ControlPanel& panel = *owner;
    switch (message) {
        case WM_PAINT: return OnPaint(panel, window);
        case WM_ERASEBKGND: return 1;  // the paint covers everything
        case WM_LBUTTONDOWN:
            // Dragging starts only on the position face. On the caption face, clicks fall through
            // to the default procedure.
            if (PositionFace(panel)) return OnButtonDown(panel, window, lParam);
            break;
        case WM_MOUSEMOVE:
            // Moves count only while this window holds capture, that is, during a drag.
            if (GetCapture() == window) return OnDragMove(panel, window, lParam);
            break;
        case WM_LBUTTONUP:
            if (GetCapture() == window) return OnButtonUp(panel);
            break;
        default: break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}
