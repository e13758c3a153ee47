#include "app/ProgramExit.h"

#include "app/AppState.h"
#include "platform/EventLog.h"
#include "app/ListFileWatch.h"
#include "ui/caption/Caption.h"
#include "commands/ExitCommands.h"
#include "ui/panel/ControlPanel.h"
#include "commands/ListStore.h"
#include "commands/SettingsCommands.h"
#include "app/Hotkeys.h"
#include "app/ProgramViews.h"

bool PanelCanBeBroughtBack() { return g_app.panel->notifyIcon.cbSize != 0 || g_app.registeredHotkeyCount > 0; }

void ExitProgram() {
    // Nothing is torn down before the list is safe or the operator has chosen.
    if (!SaveBeforeExit(g_app.model, ProgramViews())) return;
    LogEvent(g_app.model.listSaved ? L"程序退出：操作员选择“退出程序”，名单已保存"
                             : L"程序退出：操作员选择“退出程序”，名单未能保存（操作员确认仍要退出）");
    LeaveProgram();
}

void LeaveProgram() {
    g_app.model.exiting = true;
    g_app.listWatch->Stop();
    if (g_app.panel->window) UnregisterHotkeys(g_app.panel->window);
    g_app.registeredHotkeyCount = 0;
    if (g_app.panel->notifyIcon.cbSize != 0) Shell_NotifyIconW(NIM_DELETE, &g_app.panel->notifyIcon);
    SaveSettings(g_app.model);
    SaveDonationList(g_app.model);
    if (g_app.caption->window) DestroyWindow(g_app.caption->window);
    if (g_app.panel->window) DestroyWindow(g_app.panel->window);
}
