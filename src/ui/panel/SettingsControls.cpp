// Writing the settings into the pages' controls and reading numbers back.
// The controls keep no values of their own: after every change they are
// refilled from AppSettings, with commands ignored while that happens.
#include "ui/panel/SettingsControls.h"
#include "commands/SettingsCommands.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cwchar>

#include <commctrl.h>

#include "platform/WindowText.h"
#include "ui/panel/PlaybackView.h"
#include "core/list/AmountText.h"
#include "ui/panel/ControlPanel.h"
#include "ui/panel/PanelIds.h"

namespace {

// The id sought and the first descendant found with it; found stays null when none matches.
struct ControlSearch {
    int id;
    HWND found;
};

// Returning FALSE stops the enumeration at the first match; TRUE keeps it going.
BOOL CALLBACK MatchControl(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<ControlSearch*>(data);
    if (GetDlgCtrlID(window) != search->id) return TRUE;
    search->found = window;
    return FALSE;
}

std::wstring ControlText(HWND control) { return TrimText(WindowText(control)); }

// A missing control is skipped silently, as in the other setters below.
void SetText(ControlPanel& panel, int id, const std::wstring& text) {
    if (HWND control = FindPanelControl(panel, id)) SetWindowTextW(control, text.c_str());
}

void SetCheck(ControlPanel& panel, int id, bool checked) {
    if (HWND control = FindPanelControl(panel, id)) SendMessageW(control, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void SetSliderPosition(ControlPanel& panel, int id, int position) {
    if (HWND slider = FindPanelControl(panel, id)) SendMessageW(slider, TBM_SETPOS, TRUE, position);
}

// The range is set without a redraw and the position last, with one, so the slider repaints once
// and the position is not held to the old range.
void SetSliderRange(ControlPanel& panel, int id, int minimum, int maximum, int position) {
    HWND slider = FindPanelControl(panel, id);
    if (!slider) return;
    SendMessageW(slider, TBM_SETRANGEMIN, FALSE, minimum);
    SendMessageW(slider, TBM_SETRANGEMAX, FALSE, maximum);
    SendMessageW(slider, TBM_SETPOS, TRUE, position);
}

}  // namespace

HWND FindPanelControl(ControlPanel& panel, int id) {
    if (!panel.window) return nullptr;
    // The controls as made first: a search of the panel's windows costs a
    // millisecond or two under Wine, and the settings refill asks for dozens.
    const auto made = panel.controlsById.find(id);
    // The remembered handle is used only if it still exists, still has this id and is still under
    // the panel, so a destroyed or reused handle falls through to the search.
    if (made != panel.controlsById.end() && IsWindow(made->second) && GetDlgCtrlID(made->second) == id &&
        IsChild(panel.window, made->second)) {
        return made->second;
    }
    // GetDlgItem only looks at direct children.
    if (HWND direct = GetDlgItem(panel.window, id)) return direct;
    ControlSearch search{id, nullptr};
    // EnumChildWindows visits every descendant, so controls on the settings pane are found too.
    EnumChildWindows(panel.window, MatchControl, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void ShowHotkeyRegistration(ControlPanel& panel) {
    // In the order of the hotkey ids 1-4.
    constexpr int kHotkeyNoteIds[] = {kIdHotkeyPanelNote, kIdHotkeyHorizontalNote, kIdHotkeyVerticalNote, kIdHotkeyPauseNote};
    for (size_t i = 0; i < std::size(kHotkeyNoteIds); ++i) {
        // hotkeyErrors[i] is nonzero when hotkey i+1 could not be registered; an empty text clears
        // a note left by an earlier failure.
        const bool held = panel.model.hotkeyErrors[i] != 0;
        SetText(panel, kHotkeyNoteIds[i], held ? L"已被其他程序占用" : L"");
    }
}

std::array<std::wstring, 4> ReadHotkeyFields(ControlPanel& panel) {
    // The order matches the indices ReadHotkeyTexts uses: panel, horizontal, vertical, pause.
    return {ControlText(FindPanelControl(panel, kIdHotkeyPanelField)), ControlText(FindPanelControl(panel, kIdHotkeyHorizontalField)),
            ControlText(FindPanelControl(panel, kIdHotkeyVerticalField)), ControlText(FindPanelControl(panel, kIdHotkeyPauseField))};
}

// " 42px " trims to "42px", and wcstol stops at 'p', giving 42; "px" leaves end at begin and
// returns the fallback.
int ParseNumberText(const std::wstring& raw, int fallback) {
    const std::wstring text = TrimText(raw);
    if (text.empty()) return fallback;
    const wchar_t* begin = text.c_str();
    wchar_t* end = nullptr;
    // wcstol sets errno only on failure, so it is cleared first or a stale ERANGE would reject a
    // good number.
    errno = 0;
    const long value = std::wcstol(begin, &end, 10);
    // "99999999999" sets ERANGE where long is 32 bits; where long is wider, the INT_MIN and
    // INT_MAX checks reject it instead.
    if (end == begin || errno == ERANGE || value < INT_MIN || value > INT_MAX) return fallback;
    return static_cast<int>(value);
}

int ReadNumberField(HWND field, int fallback) {
    if (!field) return fallback;
    return ParseNumberText(WindowText(field), fallback);
}

bool ReadCheckField(ControlPanel& panel, int id, bool fallback) {
    HWND box = FindPanelControl(panel, id);
    // Only BST_CHECKED counts as ticked; an indeterminate box reads as unticked.
    return box ? SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED : fallback;
}

void SetNumberField(HWND field, int value) {
    if (field) SetWindowTextW(field, std::to_wstring(value).c_str());
}

void RefreshSettingsControls(ControlPanel& panel) {
    const AppSettings& s = panel.model.settings;
    // The flag makes ApplySettingsWithStatus ignore the notifications these writes raise; it is
    // cleared again before the indicators refresh.
    panel.updatingControls = true;
    SetText(panel, kIdFontFaceField, s.fontFace);
    SetText(panel, kIdFontSizeField, std::to_wstring(s.fontSize));
    // The spin control holds its own position, so it is set too, and its arrows step from the
    // stored size.
    if (HWND spin = FindPanelControl(panel, kIdFontSizeSpin)) SendMessageW(spin, UDM_SETPOS32, 0, s.fontSize);
    SetCheck(panel, kIdBoldCheck, s.bold);
    SetCheck(panel, kIdOutlineCheck, s.textOutline);
    SetText(panel, kIdOutlineSizeField, std::to_wstring(s.outlineSize));
    SetCheck(panel, kIdShadowCheck, s.textShadow);
    SetText(panel, kIdShadowSizeField, std::to_wstring(s.shadowSize));
    if (HWND mirror = FindPanelControl(panel, kIdDirectionMirror)) {
        SendMessageW(mirror, CB_SETCURSEL, static_cast<WPARAM>(DirectionIndex(s.direction)), 0);
    }
    SetText(panel, kIdSpeedBox, std::to_wstring(s.speed));
    SetText(panel, kIdTitlePrefixField, s.titlePrefix);
    SetText(panel, kIdSeparatorField, s.separator);
    SetText(panel, kIdGapField, std::to_wstring(s.nameAmountGap));
    SetText(panel, kIdUnitField, s.amountUnit);
    SetCheck(panel, kIdThousandsCheck, s.thousandsSeparator);
    SetText(panel, kIdXField, std::to_wstring(s.x));
    SetText(panel, kIdYField, std::to_wstring(s.y));
    SetText(panel, kIdWidthField, std::to_wstring(s.width));
    SetText(panel, kIdHeightField, std::to_wstring(s.height));
    SetSliderPosition(panel, kIdXSlider, s.x);
    SetSliderPosition(panel, kIdYSlider, s.y);
    SetSliderPosition(panel, kIdWidthSlider, s.width);
    SetSliderPosition(panel, kIdHeightSlider, s.height);
    SetCheck(panel, kIdTopMostCheck, s.topMost);
    const int target = TargetMonitorIndex(panel.model);
    // With no target monitor (negative index) the list keeps its present selection.
    if (target >= 0) {
        if (HWND list = FindPanelControl(panel, kIdTargetScreenList)) SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(target), 0);
    }
    SetText(panel, kIdHotkeyPanelField, s.value);
    SetText(panel, kIdHotkeyHorizontalField, s.horizontal);
    SetText(panel, kIdHotkeyVerticalField, s.vertical);
    SetText(panel, kIdHotkeyPauseField, s.pause);
    // The play button's text is rewritten with the rest, from the current paused state.
    SetText(panel, kIdPlayButton, CurrentPlayButtonText(panel));
    panel.updatingControls = false;
    if (panel.panelReady) RefreshPanelIndicators(panel);
}

SliderRanges SliderRangesFor(int vx, int vy, int vw, int vh) {
    // Each span is at least 600 by 300, even on a smaller virtual screen.
    const int spanX = std::max(600, vw);
    const int spanY = std::max(300, vh);
    // A virtual screen at (-1920, 0) of 3840 gives x from -1920 to 1920 and widths from the layout
    // minimum up to 3840.
    return {{vx, vx + spanX}, {vy, vy + spanY}, {kMinimumLayoutWidth, spanX}, {kMinimumLayoutHeight, spanY}};
}

void SetSliderRanges(ControlPanel& panel) {
    // The virtual screen covers every monitor, so its origin is negative when a monitor lies left
    // of or above the primary one.
    const SliderRanges r = SliderRangesFor(GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                                           GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN));
    const AppSettings& s = panel.model.settings;
    SetSliderRange(panel, kIdXSlider, r.x.minimum, r.x.maximum, s.x);
    SetSliderRange(panel, kIdYSlider, r.y.minimum, r.y.maximum, s.y);
    SetSliderRange(panel, kIdWidthSlider, r.width.minimum, r.width.maximum, s.width);
    SetSliderRange(panel, kIdHeightSlider, r.height.minimum, r.height.maximum, s.height);
}
