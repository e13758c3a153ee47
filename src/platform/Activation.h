// Handing the keyboard back to a window when one of the program's own
// windows (help, import, the pre-show check, a question) closes.
#pragma once

#include <windows.h>

// Makes `window` the active one when it is shown: closing an active window
// that has no owner leaves none active under Wine, and the keys go nowhere.
inline void ActivateIfShown(HWND window) {
    if (!window || !IsWindowVisible(window) || IsIconic(window)) return;
    SetForegroundWindow(window);
    SetActiveWindow(window);
}
