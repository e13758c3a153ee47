/*
 * Shows the pre-show check report in a read-only box. OpenPreShowWindow creates the window once,
 * or reuses the open one, and shows the first text. It then arms a timer, and when the timer
 * fires, OnMeasured swaps in the text that state.finish returns. The window procedure finds the
 * shared PreShowWindowState through WindowRecord. OnCreate records the handle, which
 * OpenPreShowWindow then tests. OnDestroy clears it, so the next open call creates a new window.
 */
#include "ui/check/PreShowWindow.h"

#include "platform/Activation.h"
#include "platform/ChildControls.h"
#include "platform/Dpi.h"
#include "platform/WindowClass.h"
#include "platform/WindowText.h"

namespace {

// SetTimer with an id that is already running replaces that timer, so opening the window again
// restarts the full measuring time.
constexpr UINT_PTR kMeasuredTimer = 1;

constexpr ChildControl kPreShowChildren[] = {
    {kIdPreShowText, L"EDIT", L"", WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY, WS_EX_CLIENTEDGE},
    {kIdPreShowCloseButton, L"BUTTON", L"关闭", BS_DEFPUSHBUTTON, 0},
};

int S(const PreShowWindowState& state, int v) { return ScaleLogical(v, state.scale); }

void Layout(PreShowWindowState& state, HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    const int m = S(state, 16);
    const int buttonWidth = S(state, 96);
    const int buttonHeight = S(state, 34);
    // Example at scale 1 with a 760×520 client area: the text box sits at 16,16 and is 728×438,
    // and the button sits at 648,470 and is 96×34.
    MoveWindow(GetDlgItem(window, kIdPreShowText), m, m, client.right - 2 * m, client.bottom - 3 * m - buttonHeight, TRUE);
    MoveWindow(GetDlgItem(window, kIdPreShowCloseButton), client.right - m - buttonWidth, client.bottom - m - buttonHeight,
               buttonWidth, buttonHeight, TRUE);
}

LRESULT OnCreate(PreShowWindowState& state, HWND window) {
    state.window = window;
    // A negative height asks for that character height. Calling reset deletes any font left over
    // from an earlier window.
    state.font.reset(CreateFontW(-S(state, 16), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                 OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                                 L"Microsoft YaHei UI"));
    CreateChildControls(window, state.instance, kPreShowChildren, state.font.get());
    SendMessageW(GetDlgItem(window, kIdPreShowText), EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN,
                 MAKELPARAM(S(state, 10), S(state, 10)));
    Layout(state, window);
    return 0;
}

void ShowText(HWND window, const std::wstring& text) {
    HWND box = GetDlgItem(window, kIdPreShowText);
    SetWindowTextW(box, text.c_str());
    // The caret goes to the start so that the new text is not left selected.
    SendMessageW(box, EM_SETSEL, 0, 0);
}

LRESULT OnMeasured(PreShowWindowState& state, HWND window) {
    // Killing the timer first makes it fire once per opening.
    KillTimer(window, kMeasuredTimer);
    // With no finish callback set, the first text stays.
    if (state.finish) ShowText(window, state.finish());
    return 0;
}

LRESULT OnDestroy(PreShowWindowState& state, HWND window) {
    KillTimer(window, kMeasuredTimer);
    // The handle is cleared only when it is this window's, so a record that already holds another
    // window keeps it.
    if (state.window == window) state.window = nullptr;
    ActivateIfShown(state.owner);
    return 0;
}

LRESULT CALLBACK PreShowWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    PreShowWindowState* state = WindowRecord<PreShowWindowState>(window, message, lParam);
    if (!state) return DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
        case WM_CREATE: return OnCreate(*state, window);
        case WM_SIZE: Layout(*state, window); return 0;
        case WM_TIMER:
            if (wParam == kMeasuredTimer) return OnMeasured(*state, window);
            break;
        case WM_COMMAND:
            // The close button and IDCANCEL both destroy the window, and OnDestroy then resets the
            // state.
            if (LOWORD(wParam) == kIdPreShowCloseButton || LOWORD(wParam) == IDCANCEL) DestroyWindow(window);
            return 0;
        case WM_DESTROY: return OnDestroy(*state, window);
        default: break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

bool OpenPreShowWindow(PreShowWindowState& state, const std::wstring& first) {
    if (!state.window) {
        // The class is registered on every call; a call whose class already exists changes
        // nothing.
        RegisterProgramClass(state.instance, {kPreShowWindowClass, PreShowWindowProc, nullptr,
                                              reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1))});
        RECT owner{};
        if (state.owner) GetWindowRect(state.owner, &owner);
        const int width = S(state, 760);
        const int height = S(state, 560);
        // The window is centred on the owner's rectangle. Example: an owner spanning 0 to 1000
        // gives x = 120 at scale 1. With no owner the rectangle stays zero, so x becomes -380.
        const int x = owner.left + ((owner.right - owner.left) - width) / 2;
        const int y = owner.top + ((owner.bottom - owner.top) - height) / 2;
        CreateWindowExW(WS_EX_DLGMODALFRAME, kPreShowWindowClass, L"演出前检查", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                        x, y, width, height, state.owner, nullptr, state.instance, &state);
        if (!state.window) return false;
    }
    // On reuse, the old report is replaced by `first`, and the timer below starts measuring again.
    ShowText(state.window, first);
    ShowWindow(state.window, SW_SHOW);
    SetForegroundWindow(state.window);
    SetFocus(GetDlgItem(state.window, kIdPreShowCloseButton));
    SetTimer(state.window, kMeasuredTimer, state.measureMs, nullptr);
    return true;
}

std::wstring PreShowWindowText(const PreShowWindowState& state) {
    // An empty string is returned when no window is open.
    return state.window ? WindowText(GetDlgItem(state.window, kIdPreShowText)) : std::wstring();
}
