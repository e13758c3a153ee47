// A small window's controls described once, as a table that creation reads:
// the help window and the pre-show check's window.
#pragma once

#include <windows.h>

#include <cstddef>

struct ChildControl {
    int id;
    const wchar_t* className;
    const wchar_t* text;
    DWORD style;  // besides WS_CHILD | WS_VISIBLE | WS_TABSTOP
    DWORD extended;
};

// Creates every control of the table on `parent`, in order, with `font`
// (null: the system's). The controls are destroyed with their parent.
template <size_t N>
void CreateChildControls(HWND parent, HINSTANCE instance, const ChildControl (&controls)[N], HFONT font = nullptr) {
    for (const ChildControl& c : controls) {
        HWND child = CreateWindowExW(c.extended, c.className, c.text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | c.style, 0, 0,
                                     0, 0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(c.id)), instance, nullptr);
        if (child && font) SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    }
}
