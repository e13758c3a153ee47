#include "ui/help/HelpWindow.h"

#include <algorithm>

#include "core/ResourceIds.h"
#include "ui/panel/ControlPanel.h"
#include "platform/WindowClass.h"
#include "platform/Dpi.h"
#include "platform/WinHandles.h"
#include "core/help/HelpChapters.h"
#include "ui/panel/PanelColors.h"

namespace {

// The help window's controls; Layout places them.
struct HelpChild {
    int id;
    const wchar_t* className;
    const wchar_t* text;
    DWORD style;
    DWORD extended;
};

constexpr HelpChild kHelpChildren[] = {
    {kIdHelpChapterList, L"COMBOBOX", L"帮助章节", WS_VSCROLL | CBS_DROPDOWNLIST, 0},
    {kIdHelpText, L"EDIT", L"", WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY, WS_EX_CLIENTEDGE},
    {kIdHelpCloseButton, L"BUTTON", L"关闭", 0, 0},
};

HelpWindowState& Help(ControlPanel& panel) { return panel.help; }

int S(ControlPanel& panel, int v) { return ScaleLogical(v, Help(panel).scale); }

// The font of the three controls; the old one goes after the new one is set.
void SetHelpFont(ControlPanel& panel, HWND window) {
    UniqueFont font(CreateFontW(-S(panel, 16), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                                L"Microsoft YaHei UI"));
    for (const HelpChild& c : kHelpChildren) {
        SendMessageW(GetDlgItem(window, c.id), WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), TRUE);
    }
    SendMessageW(GetDlgItem(window, kIdHelpText), EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(S(panel, 10), S(panel, 10)));
    Help(panel).font = std::move(font);
}

void ShowChapter(ControlPanel& panel, HWND window, int chapter) {
    chapter = std::clamp(chapter, 0, kHelpChapterCount - 1);
    SendMessageW(GetDlgItem(window, kIdHelpChapterList), CB_SETCURSEL, static_cast<WPARAM>(chapter), 0);
    HWND text = GetDlgItem(window, kIdHelpText);
    SetWindowTextW(text, HelpChapterText(chapter, panel.model.settings).c_str());
    SendMessageW(text, EM_SETSEL, 0, 0);
    SendMessageW(text, EM_SCROLLCARET, 0, 0);
}

void Layout(ControlPanel& panel, HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    const int W = client.right;
    const int H = client.bottom;
    const int m = S(panel, 20);
    const int b = S(panel, 34);
    const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
    SetWindowPos(GetDlgItem(window, kIdHelpChapterList), nullptr, m, m, W - 2 * m, S(panel, 240), flags);
    SetWindowPos(GetDlgItem(window, kIdHelpText), nullptr, m, 2 * m + b, W - 2 * m, std::max(b, H - 4 * m - 2 * b), flags);
    SetWindowPos(GetDlgItem(window, kIdHelpCloseButton), nullptr, W - m - S(panel, 100), H - m - b, S(panel, 100), b, flags);
}

LRESULT OnCreate(ControlPanel& panel, HWND window) {
    panel.helpWindow = window;
    for (const HelpChild& c : kHelpChildren) {
        // Child windows: destroyed with the help window.
        CreateWindowExW(c.extended, c.className, c.text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | c.style, 0, 0, 0, 0,
                        window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(c.id)), panel.instance, nullptr);
    }
    for (const wchar_t* title : kHelpChapterTitles) {
        SendMessageW(GetDlgItem(window, kIdHelpChapterList), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(title));
    }
    SetHelpFont(panel, window);
    ShowChapter(panel, window, 0);
    return 0;
}

LRESULT OnDpiChanged(ControlPanel& panel, HWND window, WPARAM wParam, LPARAM lParam) {
    Help(panel).scale = HIWORD(wParam) / 96.0;
    SetHelpFont(panel, window);
    const RECT* r = reinterpret_cast<const RECT*>(lParam);
    SetWindowPos(window, nullptr, r->left, r->top, r->right - r->left, r->bottom - r->top, SWP_NOZORDER | SWP_NOACTIVATE);
    Layout(panel, window);
    return 0;
}

LRESULT OnCommand(ControlPanel& panel, HWND window, int id, int code) {
    if (id == kIdHelpChapterList && code == CBN_SELCHANGE) {
        ShowChapter(panel, window, static_cast<int>(SendMessageW(GetDlgItem(window, id), CB_GETCURSEL, 0, 0)));
    } else if (id == kIdHelpCloseButton) {
        DestroyWindow(window);
    }
    return 0;
}

LRESULT OnStaticColour(HDC dc) {
    SetTextColor(dc, kPanelText);
    SetBkColor(dc, kPanelWhite);
    return reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
}

LRESULT OnMinMaxInfo(ControlPanel& panel, LPARAM lParam) {
    auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
    info->ptMinTrackSize.x = S(panel, 460);
    info->ptMinTrackSize.y = S(panel, 360);
    return 0;
}

LRESULT OnDestroy(ControlPanel& panel, HWND window) {
    Help(panel).font.reset();
    if (panel.helpWindow == window) panel.helpWindow = nullptr;
    return 0;
}

LRESULT CALLBACK HelpWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) AttachPanel(window, lParam);
    ControlPanel* owner = PanelOf(window);
    if (!owner) return DefWindowProcW(window, message, wParam, lParam);
    ControlPanel& panel = *owner;
    switch (message) {
        case WM_CREATE: return OnCreate(panel, window);
        case WM_SIZE: Layout(panel, window); return 0;
        case WM_DPICHANGED: return OnDpiChanged(panel, window, wParam, lParam);
        case WM_GETMINMAXINFO: return OnMinMaxInfo(panel, lParam);
        case WM_COMMAND: return OnCommand(panel, window, LOWORD(wParam), HIWORD(wParam));
        case WM_CLOSE: DestroyWindow(window); return 0;
        case WM_CTLCOLORSTATIC: return OnStaticColour(reinterpret_cast<HDC>(wParam));
        case WM_DESTROY: return OnDestroy(panel, window);
        default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

RECT NearestWorkArea(ControlPanel& panel) {
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    GetMonitorInfoW(MonitorFromWindow(panel.window, MONITOR_DEFAULTTONEAREST), &info);
    return info.rcWork;
}

HWND CreateHelpWindow(ControlPanel& panel) {
    // Registered on every creation; a failure (already registered) is harmless.
    RegisterProgramClass(panel.instance, {kHelpWindowClass, HelpWindowProc, LoadIconW(panel.instance, MAKEINTRESOURCEW(kApplicationIconId)),
                                          static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))});

    const RECT a = NearestWorkArea(panel);
    const int areaWidth = a.right - a.left;
    const int areaHeight = a.bottom - a.top;
    const int width = std::min(S(panel, 760), areaWidth);
    const int height = std::min(S(panel, 620), areaHeight);
    return CreateWindowExW(WS_EX_CONTROLPARENT, kHelpWindowClass, L"帮助 - Velmaro", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                           a.left + (areaWidth - width) / 2, a.top + (areaHeight - height) / 2, width, height, nullptr,
                           nullptr, panel.instance, &panel);
}

}  // namespace

void ShowHelp(ControlPanel& panel, int chapter) {
    if (!panel.helpWindow) {
        Help(panel).scale = panel.dpiScale;
        if (!CreateHelpWindow(panel)) return;
        if (!panel.helpWindow) return;
    }
    HWND window = panel.helpWindow;
    ShowChapter(panel, window, chapter);
    ShowWindow(window, IsIconic(window) ? SW_RESTORE : SW_SHOW);
    SetForegroundWindow(window);
    SetFocus(GetDlgItem(window, kIdHelpText));
}
