#include "ui/tray/Tray.h"

#include <shellapi.h>

#include "ui/panel/ControlPanel.h"
#include "ui/ProgramIcon.h"
#include "ui/panel/PlaybackView.h"
#include "ui/panel/PanelIds.h"

// The full Unicode record of 64-bit Windows.
static_assert(sizeof(NOTIFYICONDATAW) == 976, "notification icon record size");

void AddTrayIcon(ControlPanel& panel) {
    HWND panelWindow = panel.window;
    if (!panelWindow) return;
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof(NOTIFYICONDATAW);
    data.hWnd = panelWindow;
    data.uID = kTrayIconId;
    data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    data.uCallbackMessage = kTrayCallbackMessage;
    data.hIcon = LoadProgramIcon(panel.instance, GetSystemMetrics(SM_CXSMICON));
    lstrcpynW(data.szTip, L"Velmaro", 128);
    if (Shell_NotifyIconW(NIM_ADD, &data)) panel.notifyIcon = data;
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

namespace {

void ShowTrayMenu(ControlPanel& panel) {
    HWND panelWindow = panel.window;
    const UniqueMenu menu = BuildTrayMenu(panel.model.paused);
    if (!panelWindow || !menu) return;
    POINT cursor{};
    GetCursorPos(&cursor);
    // Without the panel in front the menu would not close when clicked away.
    SetForegroundWindow(panelWindow);
    TrackPopupMenu(menu.get(), TPM_RIGHTBUTTON | TPM_BOTTOMALIGN | TPM_LEFTALIGN, cursor.x, cursor.y, 0, panelWindow, nullptr);
}

}  // namespace

void OnTrayCallback(ControlPanel& panel, LPARAM lParam) {
    switch (LOWORD(lParam)) {
        case WM_LBUTTONUP:
        case WM_LBUTTONDBLCLK: ShowControlPanel(panel); break;
        case WM_RBUTTONUP: ShowTrayMenu(panel); break;
        default: break;
    }
}
