// The notification-area icon of the control panel and its menu. The icon
// sits on the panel's window, which gets its clicks and its menu's commands.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include "platform/WinHandles.h"

constexpr UINT kTrayCallbackMessage = WM_APP + 1;
constexpr UINT kTrayIconId = 1;

// Adds the tray icon to `owner`'s window; true with the icon's record in
// `added` (kept to remove it again), false when no icon could be added.
bool AddTrayIcon(HWND owner, HINSTANCE instance, NOTIFYICONDATAW& added);

// Sent to every top-level window when Explorer starts again (after a crash,
// a restart from Task Manager) or the taskbar's DPI changes: every icon is
// gone and must be added anew.
UINT TaskbarCreatedMessage();

// At log-on the shell may not take icons yet: a failed add is tried again on
// `owner`'s timer kTrayRetryTimer, every two seconds for two minutes.
constexpr UINT_PTR kTrayRetryTimer = 41;
constexpr int kTrayAddTries = 60;
// Adds the icon, or starts the retries; the first failure is logged. `icon`
// keeps cbSize 0 while there is no icon, so that the panel knows whether
// closing it would strand the operator.
void AddTrayIconOrRetry(HWND owner, HINSTANCE instance, NOTIFYICONDATAW& icon, int& tries);
// The retry timer fired.
void RetryTrayIcon(HWND owner, HINSTANCE instance, NOTIFYICONDATAW& icon, int& tries);
// Explorer came back: the icon it showed is gone; added again.
void AddTrayIconAgain(HWND owner, HINSTANCE instance, NOTIFYICONDATAW& icon, int& tries);

// What a click on the icon asks for (the mouse message in the low part of
// the callback's lParam).
enum class TrayClick { None, ShowPanel, Menu };
TrayClick TrayClickOf(LPARAM lParam);

// The menu's items, for the given playback state; the caller destroys it.
UniqueMenu BuildTrayMenu(bool paused);
// The menu at the cursor, its commands sent to `owner`.
void ShowTrayMenu(HWND owner, bool paused);
