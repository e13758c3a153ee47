/*
 * Paints the control panel's frame from a PanelFrame alone, so it can be drawn into any device
 * context. Most coordinates are logical pixels scaled by ScaleLogical at the point of drawing. The
 * page colour goes down first, then the white header band 126 logical pixels tall, then the right
 * pane and its one-pixel divider, then the labels, then the status strip last. RightPaneLeft and
 * EntryCountRect are shared with code that needs the same geometry, such as invalidating only the
 * entry count.
 */
#include "ui/panel/PanelPaint.h"

#include <string>

#include "platform/Dpi.h"
#include "platform/WinHandles.h"
#include "ui/panel/PanelColors.h"

namespace {

void FillColor(HDC dc, const RECT& rect, COLORREF color) {
    UniqueBrush brush(CreateSolidBrush(color));
    FillRect(dc, &rect, brush.get());
}

void DrawLabel(HDC dc, const std::wstring& text, RECT rect, HFONT font, COLORREF color, UINT align) {
    SelectedObject selected(dc, font);
    SetTextColor(dc, color);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect, align | DT_SINGLELINE | DT_VCENTER);
}

}  // namespace

int RightPaneLeft(int clientWidth, double dpiScale) {
    // Rounds the pixel width to logical pixels before subtracting the pane width: 1500 pixels at
    // scale 1.5 is 1000 logical, so the pane starts at 632.
    const int logicalWidth = static_cast<int>(clientWidth / dpiScale + 0.5);
    return logicalWidth - kRightPaneWidth;
}

RECT EntryCountRect(int clientWidth, int clientHeight, double dpiScale) {
    auto S = [dpiScale](int v) { return ScaleLogical(v, dpiScale); };
    return RECT{clientWidth - S(322), clientHeight - S(32), clientWidth - S(24), clientHeight};
}

void PaintPanelFrame(HDC dc, const PanelFrame& f) {
    const double k = f.dpiScale;
    auto S = [k](int v) { return ScaleLogical(v, k); };
    const int W = f.clientWidth;
    const int Hp = f.clientHeight;
    const int L = RightPaneLeft(W, k);
    // The logical client height, so the two field labels below keep their distance from the bottom
    // edge as the window grows.
    const int H = static_cast<int>(Hp / k + 0.5);
    // DT_END_ELLIPSIS cuts text that does not fit with an ellipsis instead of clipping it
    // mid-character.
    const UINT left = DT_LEFT | DT_END_ELLIPSIS;

    FillColor(dc, RECT{0, 0, W, Hp}, kPanelPageColor);
    FillColor(dc, RECT{0, 0, W, S(126)}, kPanelWhite);
    // The right pane runs from under the header down to the top of the 34-pixel status strip,
    // which is painted over it afterwards.
    FillColor(dc, RECT{S(L), S(126), W, Hp - S(34)}, kPanelWhite);
    FillColor(dc, RECT{S(L), S(126), S(L + 1), Hp - S(34)}, kPanelDivider);

    if (f.icon) DrawIconEx(dc, S(24), S(18), f.icon, S(28), S(28), 0, nullptr, DI_NORMAL);

    // Labels are drawn over the fills without a background box of their own.
    SetBkMode(dc, TRANSPARENT);
    DrawLabel(dc, L"Velmaro", RECT{S(64), S(15), S(335), S(49)}, f.fonts.titleFont, kPanelText, left);
    DrawLabel(dc, L"速度", RECT{S(364), S(74), S(404), S(108)}, f.fonts.uiFont, kPanelMutedText, left);
    RECT screenLabel{S(594), S(74), S(660), S(108)};
    // The list's rectangle is already in client pixels, so it replaces the scaled top and bottom
    // unchanged; with DT_VCENTER the label then centres on the list's row.
    if (f.targetScreenList) {
        screenLabel.top = f.targetScreenList->top;
        screenLabel.bottom = f.targetScreenList->bottom;
    }
    DrawLabel(dc, L"目标屏幕", screenLabel, f.fonts.uiFont, kPanelMutedText, left);
    // With the pane at 632 logical, this label spans 24 to 380 and the amount label 390 to 522.
    DrawLabel(dc, L"姓名/公司(机构)名称 (&N)", RECT{S(24), S(H - 120), S(L - 252), S(H - 96)}, f.fonts.uiFont,
              kPanelMutedText, left);
    DrawLabel(dc, L"金额 (&M)", RECT{S(L - 242), S(H - 120), S(L - 110), S(H - 96)}, f.fonts.uiFont, kPanelMutedText,
              left);

    FillColor(dc, RECT{0, Hp - S(34), W, Hp}, kPanelStatusStrip);
    if (f.paused) {
        DrawLabel(dc, L"已暂停 · 字幕已隐藏", RECT{S(24), Hp - S(32), S(176), Hp}, f.fonts.smallFont, kPanelMutedText,
                  left);
    } else {
        DrawLabel(dc, L"正在播放", RECT{S(24), Hp - S(32), S(176), Hp}, f.fonts.smallFont, kPanelPlayingText, left);
    }
    // Right-aligned without an ellipsis, so the count ends 24 logical pixels from the right edge.
    DrawLabel(dc, std::to_wstring(f.entryCount) + L" 条名单", EntryCountRect(W, Hp, k), f.fonts.smallFont,
              kPanelMutedText, DT_RIGHT);
}
