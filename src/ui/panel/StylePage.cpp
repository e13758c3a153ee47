/*
 * Handles the style page's controls. Each handler reads its control or opens a system dialog, then
 * passes the new values to ChangeSettings or ApplySettings with the panel's views. Check boxes map
 * their id to a settings field through a member pointer, and colour buttons do so through
 * ColourOfButton. The font-size spin swaps the control's own stepping for a clamped value. The
 * colour and font dialogs start from the current settings, and cancelling either one leaves the
 * values as they were.
 */
#include "ui/panel/StylePage.h"

#include <commdlg.h>

#include <algorithm>
#include <cwchar>

#include "platform/WinHandles.h"
#include "ui/caption/Caption.h"
#include "ui/panel/ControlPanel.h"
#include "ui/caption/CaptionContent.h"
#include "ui/caption/CaptionFont.h"
#include "ui/caption/CaptionPlacement.h"
#include "ui/panel/DonationTable.h"
#include "ui/panel/PageControls.h"
#include "ui/panel/PanelIds.h"
#include "ui/panel/SettingsControls.h"
#include "ui/panel/StatusLine.h"
#include "platform/CommonControls.h"
#include "commands/SettingsCommands.h"

namespace {

// The dialog's custom colours last until the program exits; they are not saved.

COLORREF* ColourOfButton(int id, AppSettings& s) {
    // Maps a colour button id to its field in the given settings. Used once on the live settings
    // to seed the dialog, and again on the settings ChangeSettings hands to the lambda.
    switch (id) {
        case kIdNameColorButton: return &s.textColor;
        case kIdAmountColorButton: return &s.amountColor;
        case kIdOutlineColorButton: return &s.outlineColor;
        case kIdShadowColorButton: return &s.shadowColor;
        default: return nullptr;
    }
}

}  // namespace

void OnStyleCheckBox(ControlPanel& panel, int id) {
    // A member pointer lets one ChangeSettings call serve all three boxes. Any other id returns
    // before settings are touched.
    bool AppSettings::*flag = nullptr;
    switch (id) {
        case kIdBoldCheck: flag = &AppSettings::bold; break;
        case kIdOutlineCheck: flag = &AppSettings::textOutline; break;
        case kIdShadowCheck: flag = &AppSettings::textShadow; break;
        default: return;
    }
    // The check state is read before ChangeSettings so the lambda only copies a plain bool.
    const bool checked = ReadCheckField(panel, id, false);
    ChangeSettings(panel.model, PanelViews(panel), SettingsChange::Applied, [&](AppSettings& s) { s.*flag = checked; });
}

LRESULT OnFontSizeStep(ControlPanel& panel, const NMUPDOWN& step) {
    // The new position is computed here and clamped to the font-size range. For example, iPos 12
    // with iDelta -1 gives 11 unless that is below kMinFontSize.
    const int size = std::clamp(step.iPos + step.iDelta, kMinFontSize, kMaxFontSize);
    SetNumberField(FindPanelControl(panel, kIdFontSizeField), size);
    // The spin's position is set to the clamped value so the next step starts from what the field
    // shows.
    SendMessageW(step.hdr.hwndFrom, UDM_SETPOS32, 0, size);
    ChangeSettings(panel.model, PanelViews(panel), SettingsChange::Applied, [size](AppSettings& s) { s.fontSize = size; });
    return TRUE;  // the spin's own step is replaced by ours
}

// The thousands separator changes the table, the preview and the caption at
// once; the stored amounts stay as they are.
void OnThousandsSeparatorBox(ControlPanel& panel) {
    const bool grouped = ReadCheckField(panel, kIdThousandsCheck, false);
    // The Amounts change kind is used so the table and the caption reformat; the bool reports
    // whether saving succeeded.
    const bool saved = ChangeSettings(panel.model, PanelViews(panel), SettingsChange::Amounts,
                                      [grouped](AppSettings& s) { s.thousandsSeparator = grouped; });
    SetStatusText(panel, saved ? L"千分位显示已应用并保存" : L"千分位显示已应用，保存失败", true);
}

void OnColourButton(ControlPanel& panel, int id) {
    // An unknown id yields null and nothing happens.
    COLORREF* colour = ColourOfButton(id, panel.model.settings);
    if (!colour) return;
    const COLORREF picked = PickColor(panel, panel.window, *colour);
    // Runs even after a cancel, in which case PickColor returned the old colour and the field
    // keeps its value.
    ChangeSettings(panel.model, PanelViews(panel), SettingsChange::Colours, [&](AppSettings& s) {
        *ColourOfButton(id, s) = picked;
    });
    // The button is invalidated so it repaints with the new colour.
    if (HWND button = FindPanelControl(panel, id)) InvalidateRect(button, nullptr, TRUE);
}

COLORREF PickColor(ControlPanel& panel, HWND owner, COLORREF colour) {
    CHOOSECOLORW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner;
    dialog.rgbResult = colour;
    // The panel's array, so custom colours carry over from one dialog to the next.
    dialog.lpCustColors = panel.customColours;
    dialog.Flags = CC_FULLOPEN | CC_RGBINIT;
    return comdlg::ChooseColorW(&dialog) ? dialog.rgbResult : colour;
}

void ChooseCaptionFont(ControlPanel& panel) {
    const AppSettings& s = panel.model.settings;
    HWND panelWindow = panel.window;
    LOGFONTW font{};
    // LOGFONTW starts zeroed and at most LF_FACESIZE-1 characters are copied, so the face name
    // stays terminated.
    wcsncpy(font.lfFaceName, s.fontFace.c_str(), LF_FACESIZE - 1);
    int dpi = 96;
    // Falls back to 96 dpi when no DC can be had.
    if (const WindowDC dc(panelWindow); dc) dpi = GetDeviceCaps(dc.get(), LOGPIXELSY);
    // A negative height asks for character height in pixels: 24 pt at 96 dpi gives -32, and at 144
    // dpi gives -48.
    font.lfHeight = -MulDiv(s.fontSize, dpi, 72);
    font.lfWeight = s.bold ? FW_BOLD : FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;

    CHOOSEFONTW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = panelWindow;
    dialog.lpLogFont = &font;
    dialog.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_EFFECTS;
    dialog.rgbColors = s.textColor;
    if (!comdlg::ChooseFontW(&dialog)) return;

    // A copy of the settings is changed and applied whole, because face, size, weight and colour
    // all come from the one dialog.
    AppSettings chosen = s;
    chosen.fontFace = font.lfFaceName;
    // Weights of 600 and above count as bold.
    chosen.bold = font.lfWeight > 599;
    // Integer division drops the fraction: 245 tenths give 24 points.
    const int points = dialog.iPointSize / 10;  // tenths of a point
    chosen.fontSize = std::clamp(points, kMinFontSize, kMaxFontSize);  // as the size box would take it
    chosen.textColor = dialog.rgbColors;
    ApplySettings(panel.model, PanelViews(panel), chosen);
    // The page's controls are refreshed because the dialog changed values they show.
    RefreshSettingsControls(panel);
}
