/*
 * Creates and services the panel's child controls. CreatePanelChild gives every child the common
 * styles and the UI font, records it in controlsById when it lies under the panel window, and
 * themes it. It then installs subclasses: PanelEditProc on edits, chained to the first edit
 * procedure it replaced, and PanelSliderProc on sliders, which sends the wheel to the settings
 * pane. The one tooltip window made by CreatePanelTooltip is shared by AddTooltip and
 * TrackPanelMenu. TrackPanelMenu strips all tools off it while a menu is tracked and adds them
 * back afterwards.
 */
#include "ui/panel/PanelChildren.h"

#include <commctrl.h>

#include <string>
#include <vector>

#include "platform/Dpi.h"
#include "ui/panel/CentredTextBox.h"
#include "ui/panel/ControlPanel.h"
#include "ui/panel/FocusKeeper.h"
#include "ui/panel/PanelIds.h"
#include "platform/WindowSubclass.h"
#include "platform/WindowTheme.h"

namespace {


// Ctrl+A selects the whole text of any panel text box.
LRESULT CALLBACK PanelEditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The high bit of GetKeyState is set while Ctrl is held. Selecting 0 to -1 covers the whole
    // text, and the key goes no further.
    if (message == WM_KEYDOWN && wParam == 'A' && (GetKeyState(VK_CONTROL) & 0x8000)) {
        SendMessageW(window, EM_SETSEL, 0, -1);
        return 0;
    }
    if (message == WM_CHAR && wParam == 1) return 0;  // the Ctrl+A character would beep
    // The edit class's own procedure behind this subclass.
    const ControlPanel* owner = PanelOf(window);
    // panel.editProc is the procedure saved from the first edit created. Without it, or without a
    // panel, the class's registered procedure is called instead.
    const WNDPROC base = owner && owner->editProc ? owner->editProc
                                                  : reinterpret_cast<WNDPROC>(GetClassLongPtrW(window, GCLP_WNDPROC));
    LRESULT result = 0;
    // Single-line boxes offer the message to CentredTextBoxMessage first. When it handles the
    // message, its result is returned and base is not called.
    if (IsSingleLineTextBox(window) && CentredTextBoxMessage(window, message, wParam, lParam, base, result)) {
        return result;
    }
    return CallWindowProcW(base, window, message, wParam, lParam);
}

HWND SettingsPane(ControlPanel& panel) {
    return panel.window ? GetDlgItem(panel.window, kIdSettingsPane) : nullptr;
}

// The wheel over a slider scrolls the settings page instead of moving the slider.
LRESULT CALLBACK PanelSliderProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    ControlPanel* owner = PanelOf(window);
    // Without a panel the message passes down unchanged.
    if (!owner) return CallNextWindowProc(window, message, wParam, lParam);
    ControlPanel& panel = *owner;
    switch (message) {
        case WM_MOUSEWHEEL: {
            HWND pane = SettingsPane(panel);
            if (pane) {
                RECT r{};
                GetWindowRect(pane, &r);
                // Wheel positions are signed screen coordinates, hence the short casts for
                // negative values on monitors left of or above the primary one.
                const POINT cursor{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
                // Forwarded when the slider sits directly in the pane or the cursor is over the
                // pane. Either way 0 is returned, so the wheel never moves the slider.
                if (GetParent(window) == pane || PtInRect(&r, cursor)) SendMessageW(pane, message, wParam, lParam);
            }
            return 0;
        }
        // The horizontal wheel is swallowed outright.
        case WM_MOUSEHWHEEL: return 0;
        default: break;
    }
    return CallNextWindowProc(window, message, wParam, lParam);
}

}  // namespace

HWND CreatePanelTooltip(ControlPanel& panel) {
    // A topmost popup owned by the panel window; TTS_ALWAYSTIP shows tips even while the panel is
    // inactive. The handle is kept in panel.tooltip, which AddTooltip and TrackPanelMenu read.
    panel.tooltip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, panel.window, nullptr, panel.instance, nullptr);
    // Setting a maximum width makes long tips wrap onto several lines at S(panel, 300).
    if (panel.tooltip) SendMessageW(panel.tooltip, TTM_SETMAXTIPWIDTH, 0, S(panel, 300));
    return panel.tooltip;
}

namespace {

// A tool of the panel's tip, with its text.
struct SavedTool {
    // Enumerated tool data, whose lpszText is valid only while text below holds the string.
    TOOLINFOW info{};
    // Owns the tip text, since the enumeration buffer dies with its loop iteration.
    std::wstring text;
};

// Takes every tool off the tip and hands them back. Deactivating the tip is
// not enough: where it was already waiting to show (the mouse resting on the
// button that opened a menu), it still shows over the open menu.
std::vector<SavedTool> TakeToolsOff(HWND tooltip) {
    std::vector<SavedTool> tools;
    const int count = static_cast<int>(SendMessageW(tooltip, TTM_GETTOOLCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        SavedTool tool;
        // The buffer lives only for this iteration. Its text is copied into tool.text before the
        // buffer goes out of scope, and lpszText is left dangling until PutToolsBack repoints it.
        wchar_t text[512] = {};
        tool.info.cbSize = sizeof(tool.info);
        tool.info.lpszText = text;
        // A tool that fails to enumerate is skipped, so it is neither saved nor removed and stays
        // on the tip.
        if (!SendMessageW(tooltip, TTM_ENUMTOOLSW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&tool.info))) continue;
        tool.text = text;
        tools.push_back(std::move(tool));
    }
    // Removal waits until enumeration is complete, because deleting by index while enumerating
    // would shift the later tools.
    for (SavedTool& tool : tools) SendMessageW(tooltip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool.info));
    return tools;
}

void PutToolsBack(HWND tooltip, std::vector<SavedTool>& tools) {
    for (SavedTool& tool : tools) {
        // Points the tool at the copy owned by the vector, which outlives the TTM_ADDTOOLW call.
        tool.info.lpszText = tool.text.data();
        SendMessageW(tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool.info));
    }
}

}  // namespace

int TrackPanelMenu(ControlPanel& panel, HMENU menu, UINT flags, int x, int y) {
    HWND tooltip = panel.tooltip;
    std::vector<SavedTool> tools;
    if (tooltip) {
        // TTM_POP hides a tip that is showing now; taking the tools off stops one that is still
        // pending.
        SendMessageW(tooltip, TTM_POP, 0, 0);
        tools = TakeToolsOff(tooltip);
    }
    // TPM_RETURNCMD is always added, so the choice is returned rather than sent as WM_COMMAND, and
    // 0 means nothing was chosen.
    const int chosen = static_cast<int>(TrackPopupMenu(menu, flags | TPM_RETURNCMD, x, y, 0, panel.window, nullptr));
    // The tools go back only after the menu has closed, in the order they were enumerated.
    if (tooltip) PutToolsBack(tooltip, tools);
    return chosen;
}

void AddTooltip(ControlPanel& panel, HWND control, const wchar_t* text) {
    if (!panel.tooltip || !control) return;
    TOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    // TTF_IDISHWND makes uId the control's handle, and TTF_SUBCLASS lets the tip watch the
    // control's mouse messages itself.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = panel.window;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    // Cast only because the TOOLINFOW field is non-const.
    tool.lpszText = const_cast<wchar_t*>(text);
    SendMessageW(panel.tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

HWND CreatePanelChild(ControlPanel& panel, HWND parent, const wchar_t* className, const wchar_t* text, DWORD extraStyle, int id) {
    // Compared case-insensitively, so L"Static" gets the same treatment as L"STATIC".
    const bool isStatic = lstrcmpiW(className, L"STATIC") == 0;
    const bool isButton = lstrcmpiW(className, L"BUTTON") == 0;
    const bool isEdit = lstrcmpiW(className, L"EDIT") == 0;
    const bool isSlider = lstrcmpiW(className, TRACKBAR_CLASSW) == 0;
    DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | extraStyle;
    // Labels are left out of the tab order; every other class can be tabbed to.
    if (!isStatic) style |= WS_TABSTOP;
    // Every BUTTON gets BS_OWNERDRAW, so it paints itself through WM_DRAWITEM sent to its parent.
    if (isButton) style |= BS_OWNERDRAW;
    if (isSlider) style |= TBS_BOTH | TBS_FIXEDLENGTH;
    // Only edits get the sunken WS_EX_CLIENTEDGE border.
    HWND control = CreateWindowExW(isEdit ? WS_EX_CLIENTEDGE : 0, className, text, style, 0, 0, S(panel, 100), S(panel, 30), parent,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), panel.instance, nullptr);
    if (!control) return nullptr;
    // Children of other windows are not recorded. An id used again replaces the earlier handle in
    // the map.
    if (parent == panel.window || IsChild(panel.window, parent)) panel.controlsById[id] = control;
    // FALSE skips an immediate redraw; the font handle stays with the panel.
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(panel.uiFont.get()), FALSE);
    // The buttons draw themselves and a label has no themed parts.
    if (!isButton && !isStatic) ApplyExplorerTheme(control);
    if (isSlider) AddWindowSubclass(control, PanelSliderProc, 1, 0);
    if (isEdit) {
        // Every edit gets PanelEditProc, but only the first replaced procedure is kept.
        // PanelEditProc passes every box's messages to it, so all boxes must share one class
        // procedure.
        WNDPROC previous = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(PanelEditProc)));
        if (!panel.editProc) panel.editProc = previous;
        // Left and right margins of S(panel, 6) each.
        SendMessageW(control, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(S(panel, 6), S(panel, 6)));
        // The frame was worked out before the subclass: once more, centred.
        SetWindowPos(control, nullptr, 0, 0, 0, 0,
                     SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Last, over the text box's own window procedure, which every box shares.
    if (!isStatic) HandFocusOnWhenUnusable(control);
    return control;
}

void LayoutTrackbar(ControlPanel& panel, HWND slider, int x, int y, int width, int height) {
    if (!slider) return;
    // The thumb length takes effect because TBS_FIXEDLENGTH was set at creation.
    SendMessageW(slider, TBM_SETTHUMBLENGTH, S(panel, 18), 0);
    const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
    SetWindowPos(slider, nullptr, S(panel, x), S(panel, y), S(panel, width), S(panel, height), flags);
    RECT channel{};
    SendMessageW(slider, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
    // Top plus bottom of the channel gives a height with equal space above and below it. For
    // example, a channel at 12..16 gives c = 28, and a 30-high row then moves the slider down (30
    // - 28) / 2 = 1.
    const int c = channel.top + channel.bottom;
    // The slider only ever shrinks. When the row is shorter than c, or the channel rectangle is
    // empty, it keeps the full row.
    if (c > 0 && S(panel, height) >= c) {
        SetWindowPos(slider, nullptr, S(panel, x), S(panel, y) + (S(panel, height) - c) / 2, S(panel, width), c, flags);
    }
}
