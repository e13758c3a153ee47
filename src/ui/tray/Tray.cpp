#include "ui/tray/Tray.h"

#include <shellapi.h>

#include "ui/ProgramIcon.h"
#include "ui/panel/PanelIds.h"

// The full Unicode record of 64-bit Windows.
static_assert(sizeof(NOTIFYICONDATAW) == 976, "notification icon record size");

bool AddTrayIcon(HWND owner, HINSTANCE instance, NOTIFYICONDATAW& added) {
    if (!owner) return false;
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof(NOTIFYICONDATAW);
    data.hWnd = owner;
    data.uID = kTrayIconId;
    data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    data.uCallbackMessage = kTrayCallbackMessage;
    data.hIcon = LoadProgramIcon(instance, GetSystemMetrics(SM_CXSMICON));
    lstrcpynW(data.szTip, L"Velmaro", 128);
    if (!Shell_NotifyIconW(NIM_ADD, &data)) return false;
    added = data;
    return true;
}

UniqueMenu BuildTrayMenu(bool paused) {
    UniqueMenu menu(CreatePopupMenu());
    if (!menu) return menu;
    AppendMenuW(menu.get(), MF_STRING, kIdTrayShowPanel, L"显示控制面板");
    AppendMenuW(menu.get(), MF_STRING, kIdTrayTogglePlayback, paused ? L"继续" : L"暂停");
    AppendMenuW(menu.get(), MF_STRING, kIdTrayRestoreDefaults, L"恢复默认设置");
    AppendMenuW(menu.get(), MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu.get(), MF_STRING, kIdTrayExit, L"退出程序");
    return menu;
}

void ShowTrayMenu(HWND owner, bool paused) {
    const UniqueMenu menu = BuildTrayMenu(paused);
    if (!owner || !menu) return;
    POINT cursor{};
    GetCursorPos(&cursor);
    // Without its window in front the menu would not close when clicked away.
    SetForegroundWindow(owner);
    TrackPopupMenu(menu.get(), TPM_RIGHTBUTTON | TPM_BOTTOMALIGN | TPM_LEFTALIGN, cursor.x, cursor.y, 0, owner, nullptr);
}

TrayClick TrayClickOf(LPARAM lParam) {
    switch (LOWORD(lParam)) {
        case WM_LBUTTONUP:
        case WM_LBUTTONDBLCLK: return TrayClick::ShowPanel;
        case WM_RBUTTONUP: return TrayClick::Menu;
        default: return TrayClick::None;
    }
}
