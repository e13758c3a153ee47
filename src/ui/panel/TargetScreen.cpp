#include "ui/panel/TargetScreen.h"

#include <windows.h>

#include <string>
#include <vector>

#include "app/AppState.h"
#include "commands/SettingsCommands.h"
#include "core/caption/MonitorList.h"
#include "platform/EventLog.h"
#include "ui/caption/Monitors.h"
#include "ui/panel/ControlPanel.h"
#include "ui/panel/PanelIds.h"

void FillTargetScreenCombo() {
    if (!g_app.panel->window) return;
    HWND combo = GetDlgItem(g_app.panel->window, kIdTargetScreenList);
    if (!combo) return;
    SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    for (const MonitorEntry& entry : g_app.model.monitors) {
        const std::wstring text = MonitorListText(entry);
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    const int target = TargetMonitorIndex(g_app.model);
    if (target >= 0) SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(target), 0);
}

void HandleDisplayChange() {
    std::vector<MonitorEntry> screens = AttachedMonitors();
    LogEvent(L"显示设置已改变：" + ScreensText(screens));
    TakeInScreens(g_app.model, PanelViews(), std::move(screens));
}
