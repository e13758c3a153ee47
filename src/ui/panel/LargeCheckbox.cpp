/*
 * A check box drawn by hand for the control panel. Its checked state and pressed flag live in the
 * window's extra bytes, and it paints a DPI-scaled check frame with the window text beside it. It
 * toggles when a mouse press is released inside it, when a space press is released, or on
 * BM_CLICK. Every toggle goes through ToggleCheckAndNotify, which flips the state with BM_SETCHECK
 * and then sends BN_CLICKED to the parent. Until PanelOf finds an owning panel, the default window
 * procedure handles every message.
 */
#include "ui/panel/LargeCheckbox.h"

#include <algorithm>

#include "platform/Dpi.h"
#include "ui/panel/ControlPanel.h"

namespace {

// Both values are read with GetWindowLongPtrW, so the window class needs extra bytes reaching past
// the pressed slot at offset 8.
constexpr int kStateOffset = 0;
constexpr int kPressedOffset = 8;


LONG_PTR State(HWND w) { return GetWindowLongPtrW(w, kStateOffset); }
bool Pressed(HWND w) { return GetWindowLongPtrW(w, kPressedOffset) != 0; }
void SetPressed(HWND w, bool pressed) { SetWindowLongPtrW(w, kPressedOffset, pressed ? 1 : 0); }
void Repaint(HWND w) { InvalidateRect(w, nullptr, FALSE); }

LRESULT OnPaint(ControlPanel& panel, HWND w) {
    PaintScope paint(w);
    HDC dc = paint.get();
    RECT client{};
    GetClientRect(w, &client);
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    const int h = client.bottom;
    // The box side is clamped to S(16)..S(22). At scale 1 with h=30: max(16, 26)=26, then min(22,
    // 26)=22. With h=18: max(16, 14)=16.
    const int e = std::min(S(panel, 22), std::max(S(panel, 16), h - S(panel, 4)));
    RECT box{S(panel, 2), (h - e) / 2, S(panel, 2) + e, (h + e) / 2};
    UINT state = DFCS_BUTTONCHECK;
    if (State(w) == 1) state |= DFCS_CHECKED;
    if (Pressed(w)) state |= DFCS_PUSHED;
    if (!IsWindowEnabled(w)) state |= DFCS_INACTIVE;
    DrawFrameControl(dc, &box, DFC_BUTTON, state);

    wchar_t text[128] = {};
    GetWindowTextW(w, text, 128);
    RECT label{box.right + S(panel, 7), 0, client.right, h};
    HFONT font = panel.uiFont ? panel.uiFont.get() : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    SelectedObject selected(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(IsWindowEnabled(w) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    DrawTextW(dc, text, -1, &label, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    if (GetFocus() == w) {
        RECT focus{box.left, S(panel, 1), client.right - S(panel, 1), client.bottom - S(panel, 1)};
        DrawFocusRect(dc, &focus);
    }
    return 0;
}

LRESULT OnButtonUp(HWND w, LPARAM lParam) {
    const bool wasPressed = Pressed(w);
    SetPressed(w, false);
    if (GetCapture() == w) ReleaseCapture();
    // With the mouse captured the release point may lie outside the box.
    const POINT cursor{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    RECT client{};
    GetClientRect(w, &client);
    // The click counts only if the press began here and the release lands inside the client area.
    if (wasPressed && PtInRect(&client, cursor)) ToggleCheckAndNotify(w);
    Repaint(w);
    return 0;
}

}  // namespace

void ToggleCheckAndNotify(HWND checkbox) {
    SendMessageW(checkbox, BM_SETCHECK, State(checkbox) == 1 ? 0 : 1, 0);
    SendMessageW(GetParent(checkbox), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(checkbox), BN_CLICKED),
                 reinterpret_cast<LPARAM>(checkbox));
}

LRESULT CALLBACK LargeCheckboxProc(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
    ControlPanel* owner = PanelOf(w);
    if (!owner) return DefWindowProcW(w, message, wParam, lParam);
    ControlPanel& panel = *owner;
    switch (message) {
        case WM_PAINT: return OnPaint(panel, w);
        // Nothing is erased here because OnPaint fills the whole client area white itself.
        case WM_ERASEBKGND: return 1;
        case WM_GETDLGCODE: return DLGC_BUTTON;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
        case WM_ENABLE: Repaint(w); return 0;
        case WM_KEYDOWN:
            if (wParam != VK_SPACE) break;
            SetPressed(w, true);
            Repaint(w);
            return 0;
        case WM_KEYUP:
            // Without a matching space press, for example a key held down from another control,
            // key up does not toggle.
            if (wParam != VK_SPACE || !Pressed(w)) break;
            SetPressed(w, false);
            ToggleCheckAndNotify(w);
            Repaint(w);
            return 0;
        case WM_LBUTTONDOWN:
            SetFocus(w);
            SetCapture(w);
            SetPressed(w, true);
            Repaint(w);
            return 0;
        case WM_LBUTTONUP: return OnButtonUp(w, lParam);
        // Losing the capture cancels the press without toggling. By the time the ReleaseCapture in
        // OnButtonUp brings this message, the flag is already cleared.
        case WM_CAPTURECHANGED:
            SetPressed(w, false);
            Repaint(w);
            return 0;
        case BM_GETCHECK: return State(w);
        case BM_SETCHECK:
            // Only wParam 1 stores checked. Any other value, including 2, stores unchecked.
            SetWindowLongPtrW(w, kStateOffset, wParam == 1 ? 1 : 0);
            Repaint(w);
            return 0;
        case BM_CLICK: ToggleCheckAndNotify(w); return 0;
        default: break;
    }
    return DefWindowProcW(w, message, wParam, lParam);
}
