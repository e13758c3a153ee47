/*
 * Keeps the target-screen list and the model's monitor set in step. FillTargetScreenCombo rebuilds
 * the list from the model's monitors and selects the current target. HandleDisplayChange reads the
 * attached monitors, logs why they changed, and hands them to TakeInScreens along with the panel's
 * views.
 */
#include "ui/panel/TargetScreen.h"

#include <windows.h>

#include <string>
#include <vector>

#include "commands/SettingsCommands.h"
#include "core/screens/MonitorList.h"
#include "platform/EventLog.h"
#include "ui/caption/Monitors.h"
#include "ui/panel/ControlPanel.h"
#include "ui/panel/PanelIds.h"

void FillTargetScreenCombo(ControlPanel& panel) {
    if (!panel.window) return;
    HWND combo = GetDlgItem(panel.window, kIdTargetScreenList);
    if (!combo) return;
    // The list is emptied first so a refill never duplicates entries.
    SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    for (const MonitorEntry& entry : panel.model.monitors) {
        const std::wstring text = MonitorListText(entry);
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    const int target = TargetMonitorIndex(panel.model);
    // A negative target leaves nothing selected.
    if (target >= 0) SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(target), 0);
}

void HandleDisplayChange(ControlPanel& panel, ScreensChange why) {
    std::vector<MonitorEntry> screens = AttachedMonitors();
    // The log is written before the move, since ScreensText reads the vector that TakeInScreens
    // then takes over.
    LogEvent(std::wstring(why == ScreensChange::WorkArea ? L"工作区已改变（任务栏移动或自动隐藏）：" : L"显示设置已改变：") +
             ScreensText(screens));
    TakeInScreens(panel.model, PanelViews(panel), std::move(screens));
}
