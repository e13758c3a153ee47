// Registering the program's window classes: all have the arrow cursor and
// differ only in procedure, icon, background and window memory. And the
// record each window is made for.
#pragma once

#include <windows.h>

struct WindowClassTraits {
    const wchar_t* name;
    WNDPROC procedure;
    HICON icon = nullptr;
    HBRUSH background = nullptr;
    int windowExtra = 0;  // bytes of window memory
};

// False when the class could not be registered (for instance, it already is).
inline bool RegisterProgramClass(HINSTANCE instance, const WindowClassTraits& traits) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = traits.procedure;
    wc.cbWndExtra = traits.windowExtra;
    wc.hInstance = instance;
    wc.hIcon = traits.icon;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = traits.background;
    wc.lpszClassName = traits.name;
    return RegisterClassExW(&wc) != 0;
}

// The record a window was made for: handed to CreateWindowExW as its
// creation parameter and kept in GWLP_USERDATA from WM_NCCREATE on (not
// owned by the window); nullptr for the few messages that come before.
template <typename Record>
Record* WindowRecord(HWND window, UINT message, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    return reinterpret_cast<Record*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}
