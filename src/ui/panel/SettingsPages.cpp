#include "ui/panel/SettingsPages.h"

#include <algorithm>

#include "platform/Dpi.h"
#include "ui/panel/ControlPanel.h"
#include "ui/panel/PanelChildren.h"
#include "ui/panel/PanelColors.h"
#include "ui/panel/PanelIds.h"


namespace {

HWND Pane(ControlPanel& panel) { return panel.window ? GetDlgItem(panel.window, kIdSettingsPane) : nullptr; }

int PaneLogicalHeight(ControlPanel& panel, HWND pane) {
    RECT client{};
    GetClientRect(pane, &client);
    return static_cast<int>(client.bottom / panel.dpiScale + 0.5);
}

// The scroll bar's own page size, as the platform may have adjusted it.
int PageSize(HWND pane, int view) {
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_PAGE;
    if (!GetScrollInfo(pane, SB_VERT, &info)) return view;
    return static_cast<int>(info.nPage);
}

// The 32-bit track position; the message's own word holds only 16 bits.
int TrackPosition(HWND pane, WPARAM wParam) {
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_TRACKPOS;
    if (!GetScrollInfo(pane, SB_VERT, &info)) return HIWORD(wParam);
    return info.nTrackPos;
}

// A window's own visibility: while the pane's redraw is off, the pane counts
// as hidden and IsWindowVisible says no for every control on it.
bool ShownOnItsPage(HWND control) { return (GetWindowLongPtrW(control, GWL_STYLE) & WS_VISIBLE) != 0; }

void ScrollPageTo(ControlPanel& panel, int position) {
    panel.pages.scrollPos[static_cast<size_t>(panel.currentPage)] = position;
    ShowSettingsPage(panel);
}

LRESULT OnInspectorScroll(ControlPanel& panel, HWND pane, WPARAM wParam) {
    int pos = panel.pages.scrollPos[static_cast<size_t>(panel.currentPage)];
    const int view = PaneLogicalHeight(panel, pane);
    switch (LOWORD(wParam)) {
        case SB_LINEUP: pos -= kScrollLine; break;
        case SB_LINEDOWN: pos += kScrollLine; break;
        case SB_PAGEUP: pos -= PageSize(pane, view); break;
        case SB_PAGEDOWN: pos += PageSize(pane, view); break;
        case SB_THUMBTRACK: pos = TrackPosition(pane, wParam); break;
        default: return 0;
    }
    ScrollPageTo(panel, pos);
    return 0;
}

}  // namespace

LRESULT CALLBACK InspectorWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    ControlPanel* owner = PanelOf(window);
    if (!owner) return DefWindowProcW(window, message, wParam, lParam);
    ControlPanel& panel = *owner;
    switch (message) {
        // The pages' controls report to the panel, which carries out every command.
        case WM_COMMAND:
        case WM_NOTIFY:
        case WM_HSCROLL:
        case WM_DRAWITEM:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
            return panel.window ? SendMessageW(panel.window, message, wParam, lParam) : 0;
        case WM_VSCROLL: return OnInspectorScroll(panel, window, wParam);
        case WM_MOUSEWHEEL: {
            const size_t page = static_cast<size_t>(panel.currentPage);
            panel.pages.scrollPos[page] = WheelScroll(panel.pages.scrollPos[page], panel.pages.wheelRemainder[page],
                                                  GET_WHEEL_DELTA_WPARAM(wParam));
            ShowSettingsPage(panel);
            return 0;
        }
        default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

HWND AddPageControl(ControlPanel& panel, int page, const wchar_t* className, const wchar_t* text, DWORD extraStyle, int id, int x, int y,
                    int width, int height) {
    HWND pane = Pane(panel);
    if (!pane) return nullptr;
    if (id == 0) id = panel.pages.nextLabelId + static_cast<int>(panel.pages.controls.size());
    HWND control = CreatePanelChild(panel, pane, className, text, extraStyle, id);
    if (control) panel.pages.controls.push_back(PageControl{control, id, page, RECT{x, y, x + width, y + height}});
    return control;
}

int WheelScroll(int position, int& remainder, int delta) {
    remainder += delta;
    position -= remainder / WHEEL_DELTA * kWheelNotchScroll;  // C++ division truncates towards zero
    remainder %= WHEEL_DELTA;                                  // and keeps the dividend's sign
    return position;
}

int ClampPageScroll(int position, int contentHeight, int viewHeight) {
    return std::clamp(position, 0, std::max(0, contentHeight - viewHeight));
}

void ShowSettingsPage(ControlPanel& panel) {
    HWND pane = Pane(panel);
    if (!pane) return;
    const size_t page = static_cast<size_t>(panel.currentPage);
    const int view = PaneLogicalHeight(panel, pane);
    const int content = kPageContentHeight[page];
    const int pos = ClampPageScroll(panel.pages.scrollPos[page], content, view);
    panel.pages.scrollPos[page] = pos;

    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    info.nMax = content - 1;
    info.nPage = static_cast<UINT>(std::max(1, view));
    info.nPos = pos;
    SetScrollInfo(pane, SB_VERT, &info, TRUE);

    // Dozens of controls hide, move and show: none paints until all stand
    // where they go, so the page changes at once and not control by control.
    // Turning redraw back on shows the window, so a hidden pane is left alone.
    const bool redrawOff = ShownOnItsPage(pane);
    if (redrawOff) SendMessageW(pane, WM_SETREDRAW, FALSE, 0);
    for (PageControl& c : panel.pages.controls) {
        if (c.page != panel.currentPage) {
            if (ShownOnItsPage(c.window)) ShowWindow(c.window, SW_HIDE);
            continue;
        }
        const RECT& r = c.rect;
        if (c.placedScroll != pos || c.placedScale != panel.dpiScale) {
            if (c.id >= kIdXSlider && c.id <= kIdHeightSlider) {
                LayoutTrackbar(panel, c.window, r.left, r.top - pos, r.right - r.left, r.bottom - r.top);
            } else {
                SetWindowPos(c.window, nullptr, S(panel, r.left), S(panel, r.top - pos), S(panel, r.right - r.left),
                             S(panel, r.bottom - r.top), SWP_NOZORDER | SWP_NOACTIVATE);
            }
            c.placedScroll = pos;
            c.placedScale = panel.dpiScale;
        }
        if (!ShownOnItsPage(c.window)) ShowWindow(c.window, SW_SHOWNA);
    }
    if (redrawOff) SendMessageW(pane, WM_SETREDRAW, TRUE, 0);
    RedrawWindow(pane, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void SelectSettingsPage(ControlPanel& panel, int page) {
    panel.currentPage = std::clamp(page, 0, 2);
    ShowSettingsPage(panel);
    for (int id : {kIdTabStyle, kIdTabPosition, kIdTabHotkeys}) {
        if (HWND tab = GetDlgItem(panel.window, id)) InvalidateRect(tab, nullptr, TRUE);
    }
    // The preview shows the caption's place on the position page and its look
    // on the others: it follows the page however the page was chosen.
    if (HWND preview = GetDlgItem(panel.window, kIdPreviewPane)) InvalidateRect(preview, nullptr, FALSE);
    // The page, its tab and the preview are painted together, now.
    RedrawWindow(panel.window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}
