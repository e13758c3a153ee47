// Procedures chained in front of a real edit control: the newest runs first,
// every message still reaches the control, a message sent from inside the
// chain runs through it whole, and a control destroyed from inside its own
// chain ends cleanly.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "platform/WindowSubclass.h"

namespace {

struct Seen {
    std::vector<std::wstring> calls;
    bool destroyOnApp = false;
};

std::wstring Name(UINT_PTR id) { return id == 1 ? L"first" : L"second"; }

LRESULT CALLBACK Recording(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR data) {
    Seen& seen = *reinterpret_cast<Seen*>(data);
    if (message == WM_SETTEXT) seen.calls.push_back(Name(id) + L":settext");
    if (message == WM_GETTEXTLENGTH) seen.calls.push_back(Name(id) + L":length");
    if (message == WM_NCDESTROY) seen.calls.push_back(Name(id) + L":ncdestroy");
    // The older procedure asks the control something while it handles a change.
    if (message == WM_SETTEXT && id == 1) SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
    if (message == WM_APP && seen.destroyOnApp && id == 2) DestroyWindow(window);
    return CallNextWindowProc(window, message, wParam, lParam);
}

HWND MakeEdit() {
    return CreateWindowExW(0, L"EDIT", L"", WS_POPUP, 0, 0, 100, 20, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
}

TEST(WindowSubclass, ProceduresRunNewestFirstAndEveryMessageStillReachesTheControl) {
    HWND edit = MakeEdit();
    ASSERT_NE(edit, nullptr);
    Seen seen;
    ASSERT_TRUE(AddWindowSubclass(edit, Recording, 1, reinterpret_cast<DWORD_PTR>(&seen)));
    ASSERT_TRUE(AddWindowSubclass(edit, Recording, 2, reinterpret_cast<DWORD_PTR>(&seen)));
    EXPECT_FALSE(AddWindowSubclass(edit, Recording, 2, reinterpret_cast<DWORD_PTR>(&seen))) << "the same link twice";

    SetWindowTextW(edit, L"张三");
    wchar_t text[16] = {};
    GetWindowTextW(edit, text, 16);
    EXPECT_STREQ(text, L"张三") << "the text never reached the edit control";
    // The length asked from inside runs the whole chain again; the outer
    // message then goes on to the control.
    const std::vector<std::wstring> expected{L"second:settext", L"first:settext", L"second:length", L"first:length"};
    EXPECT_EQ(seen.calls, expected);

    seen.calls.clear();
    DestroyWindow(edit);
    EXPECT_EQ(seen.calls, (std::vector<std::wstring>{L"second:ncdestroy", L"first:ncdestroy"}));

    // A window whose owner keeps its own record there is left alone.
    HWND owned = MakeEdit();
    SetWindowLongPtrW(owned, GWLP_USERDATA, 42);
    EXPECT_FALSE(AddWindowSubclass(owned, Recording, 1, reinterpret_cast<DWORD_PTR>(&seen)));
    EXPECT_EQ(GetWindowLongPtrW(owned, GWLP_USERDATA), 42);
    DestroyWindow(owned);
}

TEST(WindowSubclass, AControlDestroyedFromInsideItsChainEndsCleanly) {
    HWND edit = MakeEdit();
    ASSERT_NE(edit, nullptr);
    Seen seen;
    seen.destroyOnApp = true;
    ASSERT_TRUE(AddWindowSubclass(edit, Recording, 1, reinterpret_cast<DWORD_PTR>(&seen)));
    ASSERT_TRUE(AddWindowSubclass(edit, Recording, 2, reinterpret_cast<DWORD_PTR>(&seen)));
    // The newer procedure destroys the window and then passes the message on
    // to the older one and the control, as a handler may.
    SendMessageW(edit, WM_APP, 0, 0);
    EXPECT_FALSE(IsWindow(edit));
    EXPECT_EQ(seen.calls, (std::vector<std::wstring>{L"second:ncdestroy", L"first:ncdestroy"}));

    // The next window made in its place starts a chain of its own.
    HWND next = MakeEdit();
    seen.calls.clear();
    seen.destroyOnApp = false;
    ASSERT_TRUE(AddWindowSubclass(next, Recording, 1, reinterpret_cast<DWORD_PTR>(&seen)));
    SetWindowTextW(next, L"李四");
    EXPECT_EQ(seen.calls, (std::vector<std::wstring>{L"first:settext", L"first:length"}));
    DestroyWindow(next);
}

}  // namespace
