/*
 * Builds the 更多 pop-up from kMoreMenuEntries each time it opens, then dispatches the chosen id.
 * ShowMoreMenu needs the panel window and its more button, and gives up quietly without either. It
 * fills the menu, tracks it through TrackPanelMenu and always passes the result to
 * RunMoreMenuCommand. When nothing is chosen, that result is 0, which falls to the default branch.
 */
#include "ui/panel/MoreMenu.h"

#include "platform/WinHandles.h"
#include "ui/panel/ControlPanel.h"
#include "ui/panel/PlaybackView.h"
#include "ui/panel/ListBackup.h"
#include "ui/panel/ListEditing.h"
#include "ui/panel/PanelChildren.h"
#include "ui/panel/PanelIds.h"
#include "commands/SettingsCommands.h"

void ShowMoreMenu(ControlPanel& panel) {
    HWND panelWindow = panel.window;
    HWND button = panelWindow ? GetDlgItem(panelWindow, kIdMoreButton) : nullptr;
    if (!button) return;
    const UniqueMenu menu(CreatePopupMenu());
    if (!menu) return;
    for (const MoreMenuEntry& entry : kMoreMenuEntries) {
        // An id of 0 marks a separator, so its null text is never handed to AppendMenuW.
        if (entry.id == 0) {
            AppendMenuW(menu.get(), MF_SEPARATOR, 0, nullptr);
        } else {
            AppendMenuW(menu.get(), MF_STRING, static_cast<UINT_PTR>(entry.id), entry.text);
        }
    }
    RECT r{};
    GetWindowRect(button, &r);
    // Its bottom-right corner at the button's top-right corner: it opens upwards.
    const int chosen = TrackPanelMenu(panel, menu.get(), TPM_RIGHTALIGN | TPM_BOTTOMALIGN | TPM_NONOTIFY, r.right, r.top);
    // Runs even when the menu was dismissed, relying on 0 matching no case below.
    RunMoreMenuCommand(panel, chosen);
}

void RunMoreMenuCommand(ControlPanel& panel, int id) {
    switch (id) {
        case kIdMenuClearList: ClearList(panel); break;
        case kIdMenuRestoreDefaults: ConfirmRestoreDefaults(panel.model, PanelViews(panel)); break;
        // The exit and pre-show check entries are passed to the panel's host rather than handled
        // here.
        case kIdMenuExit: panel.host->RequestExit(); break;
        case kIdMenuRestoreBackup: RestoreListBackup(panel); break;
        case kIdMenuExport: ExportList(panel); break;
        case kIdMenuPreShowCheck: panel.host->RunPreShowCheck(); break;
        default: break;
    }
}
