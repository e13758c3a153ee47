/*
 * Shows the help chapters. ShowHelp creates the window, centred in the work area of the owner's
 * monitor, or reuses the open one, and then selects a chapter. The window procedure reaches the
 * shared HelpWindowState through WindowRecord, and OnCreate stores the window handle that ShowHelp
 * tests. Choosing an item in the list reloads that chapter's text, which HelpChapterText builds
 * from help.settings. A DPI change rebuilds the font and layout at the new scale. On destroy, the
 * font is freed, the handle is cleared and the owner is activated again.
 */
#include "ui/help/HelpWindow.h"

#include <algorithm>

#include "platform/Activation.h"
#include "core/ResourceIds.h"
#include "platform/ChildControls.h"
#include "core/settings/AppSettings.h"
#include "platform/WindowClass.h"
#include "platform/Dpi.h"
#include "platform/WinHandles.h"
#include "core/help/HelpChapters.h"
#include "ui/panel/PanelColors.h"

namespace {

// The help window's controls; Layout places them.
constexpr ChildControl kHelpChildren[] = {
    {kIdHelpChapterList, L"COMBOBOX", L"帮助章节", WS_VSCROLL | CBS_DROPDOWNLIST, 0},
    {kIdHelpText, L"EDIT", L"", WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY, WS_EX_CLIENTEDGE},
    {kIdHelpCloseButton, L"BUTTON", L"关闭", 0, 0},
};


int S(const HelpWindowState& help, int v) { return ScaleLogical(v, help.scale); }

// The font of the three controls; the old one goes after the new one is set.
void SetHelpFont(HelpWindowState& help, HWND window) {
    // The font's size comes from the current help.scale, so calling this again after a DPI change
    // resizes every control's text.
    UniqueFont font(CreateFontW(-S(help, 16), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                                L"Microsoft YaHei UI"));
    for (const ChildControl& c : kHelpChildren) {
        SendMessageW(GetDlgItem(window, c.id), WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), TRUE);
    }
    // The margins scale too, so they are set again with each new font.
    SendMessageW(GetDlgItem(window, kIdHelpText), EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(S(help, 10), S(help, 10)));
    // Moving the new font in deletes the old one only after every control has been given the new
    // handle, so no control keeps pointing at a deleted font.
    help.font = std::move(font);
}

void ShowChapter(HelpWindowState& help, HWND window, int chapter) {
    // This also catches CB_ERR (-1) from a list with nothing selected, which shows chapter 0.
    chapter = std::clamp(chapter, 0, kHelpChapterCount - 1);
    SendMessageW(GetDlgItem(window, kIdHelpChapterList), CB_SETCURSEL, static_cast<WPARAM>(chapter), 0);
    HWND text = GetDlgItem(window, kIdHelpText);
    // help.settings is dereferenced here, so it must be set before the window opens.
    SetWindowTextW(text, HelpChapterText(chapter, *help.settings).c_str());
    SendMessageW(text, EM_SETSEL, 0, 0);
    // This scrolls the text back to its first line for each new chapter.
    SendMessageW(text, EM_SCROLLCARET, 0, 0);
}

void Layout(HelpWindowState& help, HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    const int W = client.right;
    const int H = client.bottom;
    const int m = S(help, 20);
    const int b = S(help, 34);
    const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
    // For a drop-down list, this height includes the open list. The closed box keeps its own
    // height.
    SetWindowPos(GetDlgItem(window, kIdHelpChapterList), nullptr, m, m, W - 2 * m, S(help, 240), flags);
    // The text box fills the space between the list row and the button row. Example at scale 1
    // with a 744×581 client area: its height is 581 - 80 - 68 = 433. The max() keeps it at least
    // one button tall when space is short.
    SetWindowPos(GetDlgItem(window, kIdHelpText), nullptr, m, 2 * m + b, W - 2 * m, std::max(b, H - 4 * m - 2 * b), flags);
    SetWindowPos(GetDlgItem(window, kIdHelpCloseButton), nullptr, W - m - S(help, 100), H - m - b, S(help, 100), b, flags);
}

LRESULT OnCreate(HelpWindowState& help, HWND window) {
    help.window = window;
    // No font is passed here; SetHelpFont sets it right after the chapters are added.
    CreateChildControls(window, help.instance, kHelpChildren);
    for (const wchar_t* title : kHelpChapterTitles) {
        SendMessageW(GetDlgItem(window, kIdHelpChapterList), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(title));
    }
    SetHelpFont(help, window);
    ShowChapter(help, window, 0);
    return 0;
}

LRESULT OnDpiChanged(HelpWindowState& help, HWND window, WPARAM wParam, LPARAM lParam) {
    // The high word holds the new DPI, so 144 gives a scale of 1.5.
    help.scale = HIWORD(wParam) / 96.0;
    SetHelpFont(help, window);
    const RECT* r = reinterpret_cast<const RECT*>(lParam);
    // The window takes the size and place that the system suggests for the new DPI before the
    // controls are laid out again.
    SetWindowPos(window, nullptr, r->left, r->top, r->right - r->left, r->bottom - r->top, SWP_NOZORDER | SWP_NOACTIVATE);
    Layout(help, window);
    return 0;
}

LRESULT OnCommand(HelpWindowState& help, HWND window, int id, int code) {
    if (id == kIdHelpChapterList && code == CBN_SELCHANGE) {
        ShowChapter(help, window, static_cast<int>(SendMessageW(GetDlgItem(window, id), CB_GETCURSEL, 0, 0)));
    } else if (id == kIdHelpCloseButton) {
        DestroyWindow(window);
    }
    return 0;
}

LRESULT OnStaticColour(HDC dc) {
    SetTextColor(dc, kPanelText);
    SetBkColor(dc, kPanelWhite);
    // The stock brush is never deleted, so it can be returned on every call.
    return reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
}

LRESULT OnMinMaxInfo(HelpWindowState& help, LPARAM lParam) {
    auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
    // The minimum track size scales with DPI: 460×360 logical pixels at the current scale.
    info->ptMinTrackSize.x = S(help, 460);
    info->ptMinTrackSize.y = S(help, 360);
    return 0;
}

LRESULT OnDestroy(HelpWindowState& help, HWND window) {
    // The font goes with the window, and the next CreateHelpWindow makes a new one.
    help.font.reset();
    if (help.window == window) help.window = nullptr;
    ActivateIfShown(help.owner);
    return 0;
}

LRESULT CALLBACK HelpWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* state = WindowRecord<HelpWindowState>(window, message, lParam);  // handed over by CreateHelpWindow
    if (!state) return DefWindowProcW(window, message, wParam, lParam);
    HelpWindowState& help = *state;
    switch (message) {
        case WM_CREATE: return OnCreate(help, window);
        case WM_SIZE: Layout(help, window); return 0;
        case WM_DPICHANGED: return OnDpiChanged(help, window, wParam, lParam);
        case WM_GETMINMAXINFO: return OnMinMaxInfo(help, lParam);
        case WM_COMMAND: return OnCommand(help, window, LOWORD(wParam), HIWORD(wParam));
        case WM_CLOSE: DestroyWindow(window); return 0;
        case WM_CTLCOLORSTATIC: return OnStaticColour(reinterpret_cast<HDC>(wParam));
        case WM_DESTROY: return OnDestroy(help, window);
        default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

RECT NearestWorkArea(HelpWindowState& help) {
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    // The window opens on the monitor nearest to the owner, inside that monitor's work area, which
    // excludes the taskbar.
    GetMonitorInfoW(MonitorFromWindow(help.owner, MONITOR_DEFAULTTONEAREST), &info);
    return info.rcWork;
}

HWND CreateHelpWindow(HelpWindowState& help) {
    // Registered on every creation; a failure (already registered) is harmless.
    RegisterProgramClass(help.instance, {kHelpWindowClass, HelpWindowProc, LoadIconW(help.instance, MAKEINTRESOURCEW(kApplicationIconId)),
                                          static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))});

    const RECT a = NearestWorkArea(help);
    const int areaWidth = a.right - a.left;
    const int areaHeight = a.bottom - a.top;
    // On a work area smaller than the scaled size, the window is shrunk to fit, so the centring
    // below never places it off the area.
    const int width = std::min(S(help, 760), areaWidth);
    const int height = std::min(S(help, 620), areaHeight);
    // No owner window is passed. help.owner only picks the monitor and gets activation back on
    // close.
    return CreateWindowExW(WS_EX_CONTROLPARENT, kHelpWindowClass, L"帮助 - Velmaro", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                           a.left + (areaWidth - width) / 2, a.top + (areaHeight - height) / 2, width, height, nullptr,
                           nullptr, help.instance, &help);
}

}  // namespace

void ShowHelp(HelpWindowState& help, double scale, int chapter) {
    if (!help.window) {
        // The scale is taken only when the window is made. After that, WM_DPICHANGED keeps the
        // open window's scale current.
        help.scale = scale;
        if (!CreateHelpWindow(help)) return;
        // The handle is checked because OnCreate sets help.window, not the value CreateWindowExW
        // returns.
        if (!help.window) return;
    }
    HWND window = help.window;
    ShowChapter(help, window, chapter);
    // A minimised window is restored rather than only shown.
    ShowWindow(window, IsIconic(window) ? SW_RESTORE : SW_SHOW);
    SetForegroundWindow(window);
    SetFocus(GetDlgItem(window, kIdHelpText));
}
