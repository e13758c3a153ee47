// Whether a window, or a control shown on it, still waits for its WM_PAINT:
// what the operator would see lags behind what the program knows.
#pragma once

#include <windows.h>

inline bool WaitsForPaint(HWND root) {
    bool waits = GetUpdateRect(root, nullptr, FALSE) != FALSE;
    EnumChildWindows(
        root,
        [](HWND child, LPARAM found) {
            if (IsWindowVisible(child) && GetUpdateRect(child, nullptr, FALSE)) *reinterpret_cast<bool*>(found) = true;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&waits));
    return waits;
}
