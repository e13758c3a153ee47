/*
 * Paints the panel's owner-drawn push buttons, one WM_DRAWITEM at a time. DrawOwnerDrawnButton
 * asks RoleOfButton for a role, which comes from the control id and the panel's current page,
 * scroll direction and preview background. ColoursOfButton turns the role and the pressed and
 * disabled states into fill, border and text colours. The rectangle is filled and framed. Then
 * either an icon glyph is drawn (with a drawn fallback when the icon font lacks it) or the trimmed
 * window text, preceded by a colour sample for swatch buttons. Nothing is cached between paints;
 * roles and swatches are read afresh each time.
 */
#include "ui/panel/OwnerDrawnButton.h"

#include <string>

#include "platform/Dpi.h"
#include "platform/WindowText.h"
#include "core/list/AmountText.h"
#include "ui/import/ImportWindow.h"
#include "ui/panel/ButtonIcons.h"
#include "ui/panel/ControlPanel.h"
#include "ui/panel/PanelIds.h"

namespace {

// Fill and Frame each create a one-off solid brush, held in a UniqueBrush for the duration of the
// call.
void Fill(HDC dc, const RECT& r, COLORREF c) {
    UniqueBrush brush(CreateSolidBrush(c));
    FillRect(dc, &r, brush.get());
}

void Frame(HDC dc, const RECT& r, COLORREF c) {
    UniqueBrush brush(CreateSolidBrush(c));
    FrameRect(dc, &r, brush.get());
}

}  // namespace

ButtonRole RoleOfButton(ControlPanel& panel, int id) {
    switch (id) {
        case kIdAppendButton:
        case kIdPlayButton:
        case kIdImportAddButton: return ButtonRole::Primary;
        case kIdTabStyle:
        case kIdTabPosition:
        // The three tab ids are treated as consecutive. The offset from kIdTabStyle is compared
        // with currentPage, so kIdTabStyle + 1 is the active segment when currentPage is 1.
        case kIdTabHotkeys: return id - kIdTabStyle == panel.currentPage ? ButtonRole::ActiveSegment : ButtonRole::Normal;
        // Exactly one of the two direction buttons is active, following the current scroll
        // direction setting.
        case kIdHorizontalButton: return panel.model.settings.direction == ScrollDirection::Horizontal ? ButtonRole::ActiveSegment
                                                                                  : ButtonRole::Normal;
        case kIdVerticalButton: return panel.model.settings.direction == ScrollDirection::Vertical ? ButtonRole::ActiveSegment
                                                                                : ButtonRole::Normal;
        case kIdPreviewLight:
        case kIdPreviewDark:
        case kIdPreviewRed:
            // Same offset rule as the tabs: with consecutive ids, kIdPreviewRed is active when
            // previewBackground is 2.
            return id - kIdPreviewLight == panel.previewBackground ? ButtonRole::ActiveSegment
                                                                           : ButtonRole::Normal;
        default: return ButtonRole::Normal;
    }
}

// Pressed changes only the fill. Disabled then overrides fill and text for every role but keeps
// the role's border, so a disabled primary button still shows its primary frame.
ButtonColours ColoursOfButton(ButtonRole role, bool pressed, bool disabled) {
    ButtonColours c{};
    switch (role) {
        case ButtonRole::Primary:
            c = {pressed ? RGB(0, 88, 76) : RGB(0, 117, 101), RGB(0, 117, 101), RGB(255, 255, 255)};
            break;
        case ButtonRole::ActiveSegment:
            c = {pressed ? RGB(223, 232, 229) : RGB(230, 244, 239), RGB(0, 117, 101), RGB(0, 117, 101)};
            break;
        case ButtonRole::Normal:
            c = {pressed ? RGB(223, 232, 229) : RGB(255, 255, 255), RGB(221, 227, 231), RGB(30, 39, 46)};
            break;
    }
    if (disabled) {
        c.fill = RGB(246, 248, 249);
        c.text = RGB(163, 171, 176);
    }
    return c;
}

wchar_t GlyphOfButton(int id) {
    switch (id) {
        case kIdUndoButton: return 0xE7A7;
        case kIdRedoButton: return 0xE7A6;
        case kIdDeleteButton: return 0xE74D;
        case kIdChooseFontButton: return 0xE8D2;
        case kIdMoreButton: return 0xE712;
        default: return 0;
    }
}

bool FontHasGlyph(HDC dc, wchar_t glyph) {
    // GGI_MARK_NONEXISTING_GLYPHS writes 0xFFFF for a missing character. Starting from the same
    // value also counts a call that writes nothing as missing.
    WORD index = 0xFFFF;
    if (GetGlyphIndicesW(dc, &glyph, 1, &index, GGI_MARK_NONEXISTING_GLYPHS) == GDI_ERROR) return false;
    return index != 0xFFFF;
}

// Four swatches follow the current settings; the three preview swatches are fixed colours. colour
// is written only when true is returned.
bool SwatchOfButton(ControlPanel& panel, int id, COLORREF& colour) {
    const AppSettings& s = panel.model.settings;
    switch (id) {
        case kIdNameColorButton: colour = s.textColor; return true;
        case kIdAmountColorButton: colour = s.amountColor; return true;
        case kIdOutlineColorButton: colour = s.outlineColor; return true;
        case kIdShadowColorButton: colour = s.shadowColor; return true;
        case kIdPreviewLight: colour = RGB(248, 249, 250); return true;
        case kIdPreviewDark: colour = RGB(39, 43, 47); return true;
        case kIdPreviewRed: colour = RGB(183, 28, 44); return true;
        default: return false;
    }
}

void DrawOwnerDrawnButton(ControlPanel& panel, const DRAWITEMSTRUCT& item) {
    HDC dc = item.hDC;
    const int id = static_cast<int>(item.CtlID);
    const bool pressed = (item.itemState & ODS_SELECTED) != 0;
    const bool disabled = (item.itemState & ODS_DISABLED) != 0;
    const ButtonRole role = RoleOfButton(panel, id);
    const ButtonColours c = ColoursOfButton(role, pressed, disabled);
    RECT r = item.rcItem;
    Fill(dc, r, c.fill);
    Frame(dc, r, c.border);
    // Only an active preview swatch gets the second, inner frame. The range test assumes the three
    // preview ids run from kIdPreviewLight to kIdPreviewRed.
    if (role == ButtonRole::ActiveSegment && id >= kIdPreviewLight && id <= kIdPreviewRed) {
        // The small background swatches show the chosen one with a border twice as strong.
        RECT inner = r;
        InflateRect(&inner, -1, -1);
        Frame(dc, inner, c.border);
    }
    // A transparent background keeps the fill just painted behind the glyph or label.
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, c.text);
    const UINT centred = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    // A non-zero glyph means an icon button. The icon font is selected first because FontHasGlyph
    // checks the font currently in the DC.
    if (const wchar_t glyph = GlyphOfButton(id)) {
        SelectedObject font(dc, panel.iconFont.get());
        if (FontHasGlyph(dc, glyph)) {
            DrawTextW(dc, &glyph, 1, &r, centred);
        } else {
            // When the icon font has no such glyph, the icon is drawn in the text colour instead.
            DrawButtonIcon(dc, r, IconOfButton(id), c.text, panel.dpiScale);
        }
    } else {
        RECT text = r;
        COLORREF swatch = 0;
        if (SwatchOfButton(panel, id, swatch)) {
            // The sample runs from 9 to 25 across and sits 8 in from top and bottom, each passed
            // through S. The label rectangle then starts 30 in, clear of the sample, and is
            // centred in what remains.
            const RECT sample{r.left + S(panel, 9), r.top + S(panel, 8), r.left + S(panel, 25), r.bottom - S(panel, 8)};
            Fill(dc, sample, swatch);
            FrameRect(dc, &sample, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
            text.left += S(panel, 30);
        }
        // Trimmed so that padding in the window text does not shift the centred label.
        const std::wstring label = TrimText(WindowText(item.hwndItem));
        SelectedObject font(dc, panel.uiFont.get());
        DrawTextW(dc, label.c_str(), static_cast<int>(label.size()), &text, centred);
    }
    // The focus rectangle is inset by S(panel, 3) on every side, inside the frame.
    if (item.itemState & ODS_FOCUS) {
        RECT focus = item.rcItem;
        InflateRect(&focus, -S(panel, 3), -S(panel, 3));
        DrawFocusRect(dc, &focus);
    }
}
