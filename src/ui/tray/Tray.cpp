/*
 * Adds the control panel's notification-area icon and keeps trying until the shell takes it.
 * AddTrayIconOrRetry makes one attempt; on failure it arms kTrayRetryTimer, and each tick runs
 * RetryTrayIcon, which tries again every two seconds until an add succeeds or kTrayAddTries
 * attempts have failed. The icon record doubles as shared state: cbSize 0 means no icon is shown.
 * The `tries` counter lives with the caller across calls and goes back to 0 after a success or
 * after giving up. AddTrayIconAgain starts this sequence over when the taskbar is recreated.
 */
#include "ui/tray/Tray.h"

#include <shellapi.h>

#include <string>

#include "platform/EventLog.h"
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
    // `added` is written only on success, so a failed add leaves the caller's record untouched;
    // AddTrayIconOrRetry clears its cbSize itself.
    added = data;
    return true;
}

UINT TaskbarCreatedMessage() {
    // The function-local static registers the message once, on the first call, and every later
    // call returns the same id.
    static const UINT message = RegisterWindowMessageW(L"TaskbarCreated");
    return message;
}

void AddTrayIconOrRetry(HWND owner, HINSTANCE instance, NOTIFYICONDATAW& icon, int& tries) {
    if (!owner) return;
    // An elevated program does not hear Explorer's broadcast unless it lets it through.
    ChangeWindowMessageFilterEx(owner, TaskbarCreatedMessage(), MSGFLT_ALLOW, nullptr);
    ++tries;
    if (AddTrayIcon(owner, instance, icon)) {
        KillTimer(owner, kTrayRetryTimer);
        if (tries > 1) LogEvent(L"托盘图标已添加（第 " + std::to_wstring(tries) + L" 次尝试）");
        tries = 0;
        return;
    }
    // cbSize 0 is the "no icon" mark that RetryTrayIcon and the panel test.
    icon.cbSize = 0;
    // Only the first failure is logged, so up to 60 failed attempts leave a single line.
    if (tries == 1) {
        LogEvent(L"托盘图标添加失败（Windows 错误 " + std::to_wstring(GetLastError()) + L"），稍后重试");
    }
    // With kTrayAddTries at 60 and a 2000 ms timer, the 60th failure stops the timer after about
    // two minutes.
    if (tries >= kTrayAddTries) {
        KillTimer(owner, kTrayRetryTimer);
        LogEvent(L"托盘图标始终无法添加：隐藏控制面板后只能用快捷键调出");
        tries = 0;
        return;
    }
    // SetTimer with the same id replaces the running timer, so re-arming it after each failure
    // keeps only one timer.
    SetTimer(owner, kTrayRetryTimer, 2000, nullptr);
}

void RetryTrayIcon(HWND owner, HINSTANCE instance, NOTIFYICONDATAW& icon, int& tries) {
    // A nonzero cbSize means an earlier attempt already added the icon, so a leftover tick only
    // stops the timer.
    if (icon.cbSize != 0) {
        KillTimer(owner, kTrayRetryTimer);
        return;
    }
    AddTrayIconOrRetry(owner, instance, icon, tries);
}

void AddTrayIconAgain(HWND owner, HINSTANCE instance, NOTIFYICONDATAW& icon, int& tries) {
    LogEvent(L"任务栏已重新创建（资源管理器重启或 DPI 改变），重新添加托盘图标");
    icon.cbSize = 0;  // the old one went with the old taskbar
    tries = 0;
    AddTrayIconOrRetry(owner, instance, icon, tries);
}

UniqueMenu BuildTrayMenu(bool paused) {
    UniqueMenu menu(CreatePopupMenu());
    // If CreatePopupMenu fails, the empty menu is returned, and ShowTrayMenu returns without
    // showing anything.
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
    // As TrackPopupMenu's documentation asks: otherwise a second right click
    // may show the menu only for it to vanish at once.
    PostMessageW(owner, WM_NULL, 0, 0);
}

TrayClick TrayClickOf(LPARAM lParam) {
    switch (LOWORD(lParam)) {
        case WM_LBUTTONUP:
        case WM_LBUTTONDBLCLK: return TrayClick::ShowPanel;
        case WM_RBUTTONUP: return TrayClick::Menu;
        default: return TrayClick::None;
    }
}
