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

// What a click on the icon asks for (the mouse message in the low part of
// the callback's lParam).
enum class TrayClick { None, ShowPanel, Menu };
TrayClick TrayClickOf(LPARAM lParam);

// The menu's items, for the given playback state; the caller destroys it.
UniqueMenu BuildTrayMenu(bool paused);
// The menu at the cursor, its commands sent to `owner`.
void ShowTrayMenu(HWND owner, bool paused);
