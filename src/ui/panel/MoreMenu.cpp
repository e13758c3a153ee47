#include "ui/panel/MoreMenu.h"

#include "platform/WinHandles.h"
#include "app/AppState.h"
#include "ui/panel/ControlPanel.h"
#include "ui/panel/PlaybackView.h"
#include "ui/panel/ListBackup.h"
#include "ui/panel/ListEditing.h"
#include "ui/panel/PanelChildren.h"
#include "ui/panel/PanelIds.h"
#include "commands/SettingsCommands.h"

void ShowMoreMenu() {
    HWND panel = g_app.panel->window;
    HWND button = panel ? GetDlgItem(panel, kIdMoreButton) : nullptr;
    if (!button) return;
    const UniqueMenu menu(CreatePopupMenu());
    if (!menu) return;
    for (const MoreMenuEntry& entry : kMoreMenuEntries) {
        if (entry.id == 0) {
            AppendMenuW(menu.get(), MF_SEPARATOR, 0, nullptr);
        } else {
            AppendMenuW(menu.get(), MF_STRING, static_cast<UINT_PTR>(entry.id), entry.text);
        }
    }
    RECT r{};
    GetWindowRect(button, &r);
    // Its bottom-right corner at the button's top-right corner: it opens upwards.
    const int chosen = TrackPanelMenu(menu.get(), TPM_RIGHTALIGN | TPM_BOTTOMALIGN | TPM_NONOTIFY, r.right, r.top);
    RunMoreMenuCommand(chosen);
}

void RunMoreMenuCommand(int id) {
    switch (id) {
        case kIdMenuClearList: ClearList(); break;
        case kIdMenuRestoreDefaults: ConfirmRestoreDefaults(g_app.model, PanelViews()); break;
        case kIdMenuExit: g_app.panel->host->ExitProgram(); break;
        case kIdMenuRestoreBackup: RestoreListBackup(); break;
        case kIdMenuExport: ExportList(); break;
        default: break;
    }
}
