/*
 * Keeps the playback controls and the program's exit in step, through the global g_app. The play
 * button text depends on whether playback was ever toggled and whether it is paused.
 * ShowPlaybackState moves the caption motion, button and indicators to the model's paused flag.
 * ExitProgram goes on only once SaveBeforeExit allows it. LeaveProgram then stops the watcher,
 * releases the hotkeys and tray icon, saves the settings and list, and destroys the caption and
 * panel windows.
 */
#include "app/Playback.h"

#include "app/AppState.h"
#include "platform/EventLog.h"
#include "app/ListFileWatch.h"
#include "ui/caption/Caption.h"
#include "commands/ExitCommands.h"
#include "ui/caption/CaptionMotion.h"
#include "ui/panel/ControlPanel.h"
#include "ui/panel/PanelIds.h"
#include "commands/ListStore.h"
#include "app/Hotkeys.h"
#include "commands/SettingsCommands.h"
#include "ui/panel/PanelViews.h"

namespace {


void SetPlayButtonText() {
    if (!g_app.panel->window) return;
    if (HWND button = GetDlgItem(g_app.panel->window, kIdPlayButton)) {
        SetWindowTextW(button, PlayButtonText(g_app.model.paused, g_app.model.playbackEverToggled));
    }
}

}  // namespace

// Before the first toggle the text is always "开始播放", even if paused is set. After that it follows
// paused.
const wchar_t* PlayButtonText(bool paused, bool everToggled) {
    if (!everToggled) return L"开始播放";
    return paused ? L"继续播放" : L"暂停并隐藏";
}

const wchar_t* CurrentPlayButtonText() { return PlayButtonText(g_app.model.paused, g_app.model.playbackEverToggled); }

void ShowPlaybackState() {
    if (g_app.model.paused) {
        PauseCaptionMotion();
    } else {
        ResumeCaptionMotion();
    }
    SetPlayButtonText();
    // The indicators are refreshed only once the panel is built.
    if (g_app.panel->panelReady) RefreshPanelIndicators();
}

void ShowControlPanel() {
    HWND panel = g_app.panel->window;
    if (!panel) return;
    if (IsIconic(panel)) {
        ShowWindow(panel, SW_RESTORE);
    } else if (!IsWindowVisible(panel)) {
        ShowWindow(panel, SW_SHOW);
    }
    SetForegroundWindow(panel);
}

// A nonzero cbSize is taken to mean the tray icon was added. Without it, and with no hotkey
// registered, a hidden panel could not be shown again.
bool PanelCanBeBroughtBack() { return g_app.notifyIcon.cbSize != 0 || g_app.registeredHotkeyCount > 0; }

void ExitProgram() {
    // Nothing is torn down before the list is safe or the operator has chosen.
    if (!SaveBeforeExit(g_app.model, ProgramViews())) return;
    LogEvent(g_app.model.listSaved ? L"程序退出：操作员选择“退出程序”，名单已保存"
                             : L"程序退出：操作员选择“退出程序”，名单未能保存（操作员确认仍要退出）");
    LeaveProgram();
}

void LeaveProgram() {
    g_app.model.exiting = true;
    // Stopping the watcher first clears its callbacks and window, so no look starts or applies
    // while the list is saved below.
    g_app.listWatch->Stop();
    if (g_app.panel->window) UnregisterHotkeys(g_app.panel->window);
    g_app.registeredHotkeyCount = 0;
    if (g_app.notifyIcon.cbSize != 0) Shell_NotifyIconW(NIM_DELETE, &g_app.notifyIcon);
    SaveSettings(g_app.model);
    SaveDonationList(g_app.model);
    if (g_app.caption->window) DestroyWindow(g_app.caption->window);
    if (g_app.panel->window) DestroyWindow(g_app.panel->window);
}
