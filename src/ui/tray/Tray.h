// The notification-area icon of the control panel and its menu.
#pragma once

#include <windows.h>

#include "platform/WinHandles.h"

struct ControlPanel;

constexpr UINT kTrayCallbackMessage = WM_APP + 1;
constexpr UINT kTrayIconId = 1;

// Adds the tray icon once both windows exist; the panel's notifyIcon.cbSize
// stays 0 when no icon could be added.
void AddTrayIcon(ControlPanel& panel);

// The tray icon's callback (mouse message in the low part of lParam).
void OnTrayCallback(ControlPanel& panel, LPARAM lParam);

// The menu's items, for the given playback state; the caller destroys it.
UniqueMenu BuildTrayMenu(bool paused);
