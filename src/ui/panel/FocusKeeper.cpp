#include "ui/panel/FocusKeeper.h"

#include <commctrl.h>

#include "platform/WindowSubclass.h"

namespace {

constexpr UINT_PTR kFocusKeeperSubclass = 2;

void HandFocusOn(HWND control) {
    HWND root = GetAncestor(control, GA_ROOT);
    if (!root) return;
    const WPARAM id = static_cast<WPARAM>(GetDlgCtrlID(control));
    HWND next = reinterpret_cast<HWND>(SendMessageW(root, kFocusNeighbourMessage, id, 0));
    if (!next || next == control || !IsWindowEnabled(next) || !IsWindowVisible(next)) next = root;
    SetFocus(next);
}

LRESULT CALLBACK FocusKeeperProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    switch (message) {
        // Sent once the control is disabled: the system may already have taken
        // the focus from it, leaving it with no window at all.
        case WM_ENABLE:
            if (!wParam && (GetFocus() == window || (!GetFocus() && GetActiveWindow() == GetAncestor(window, GA_ROOT)))) {
                HandFocusOn(window);
            }
            break;
        // Sent before the control itself is hidden (lParam 0); when the whole
        // window hides or shrinks to the taskbar, the focus stays for its return.
        case WM_SHOWWINDOW:
            if (!wParam && lParam == 0 && GetFocus() == window) HandFocusOn(window);
            break;
        default: break;
    }
    return CallNextWindowProc(window, message, wParam, lParam);
}

}  // namespace

void HandFocusOnWhenUnusable(HWND control) {
    if (control) AddWindowSubclass(control, FocusKeeperProc, kFocusKeeperSubclass, 0);
}
