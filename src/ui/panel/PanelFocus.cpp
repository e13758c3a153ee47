/*
 * Carries out the Alt accelerators and the help menu of the control panel. RunAltCommand looks
 * each command up with FindAltKey and acts on it. By the row's action it focuses or clicks a
 * control, opens the import window, focuses the button of the current direction or asks about
 * restoring defaults. Focusing and pressing both reveal the control first: a settings-page control
 * gets its page made current and scrolled into view. The panel is then shown before focus moves or
 * the click is sent.
 */
#include "ui/panel/PanelFocus.h"

#include <algorithm>
#include <cwctype>

#include "ui/panel/PlaybackView.h"
#include "ui/help/HelpWindow.h"
#include "ui/import/ImportWindow.h"
#include "ui/panel/AltKeys.h"
#include "ui/panel/ControlPanel.h"
#include "ui/panel/PanelChildren.h"
#include "ui/panel/PanelIds.h"
#include "ui/panel/SettingsControls.h"
#include "core/help/HelpChapters.h"
#include "platform/WinHandles.h"
#include "ui/panel/SettingsPages.h"
#include "commands/SettingsCommands.h"

AltTarget AltCommandTarget(int command) {
    const AltKey* row = FindAltKey(command);
    // An unknown command, or a row with no control, maps to pressing kIdApplyAndSave.
    if (!row || row->control == 0) return {kIdApplyAndSave, true};
    return {row->control, row->action == AltAction::Press};
}

void RevealPanelControl(ControlPanel& panel, int id) {
    // A control that is on no settings page is absent from pages.controls, so for it nothing
    // changes.
    for (const PageControl& c : panel.pages.controls) {
        if (c.id != id) continue;
        panel.currentPage = c.page;
        HWND pane = GetDlgItem(panel.window, kIdSettingsPane);
        RECT client{};
        if (pane) GetClientRect(pane, &client);
        // This is the pane's visible height in logical pixels, rounded; with no pane it is 0.
        const int view = static_cast<int>(client.bottom / panel.dpiScale + 0.5);
        int& pos = panel.pages.scrollPos[static_cast<size_t>(c.page)];
        // The page scrolls only when the control is partly out of view. It then puts the control's
        // top 24 logical pixels below the view's top, never above 0: pos 0, view 300 and a control
        // spanning 400 to 430 give pos 376.
        if (c.rect.top < pos || c.rect.bottom > pos + view) pos = std::max(0, static_cast<int>(c.rect.top) - 24);
        // The new scroll position is written before this call, which shows the page.
        SelectSettingsPage(panel, c.page);
        return;
    }
}

void FocusPanelControl(ControlPanel& panel, int id) {
    RevealPanelControl(panel, id);
    HWND control = FindPanelControl(panel, id);
    if (!control) return;
    ShowControlPanel(panel);
    SetFocus(control);
    wchar_t name[16] = {};
    GetClassNameW(control, name, 16);
    // Only a text box gets its whole text selected (EM_SETSEL 0, −1). The class name is compared
    // without regard to case.
    if (_wcsicmp(name, L"EDIT") == 0) SendMessageW(control, EM_SETSEL, 0, -1);
}

void PressPanelControl(ControlPanel& panel, int id) {
    RevealPanelControl(panel, id);
    HWND control = FindPanelControl(panel, id);
    if (!control) return;
    ShowControlPanel(panel);
    // BM_CLICK makes the button send its own BN_CLICKED, so the press goes through OnPanelCommand
    // like a mouse click.
    SendMessageW(control, BM_CLICK, 0, 0);
}

void FocusPlayingDirectionButton(ControlPanel& panel) {
    const int id = panel.model.settings.direction == ScrollDirection::Horizontal ? kIdHorizontalButton : kIdVerticalButton;
    if (HWND button = GetDlgItem(panel.window, id)) SetFocus(button);
}

bool RunAltCommand(ControlPanel& panel, int command) {
    const AltKey* row = FindAltKey(command);
    if (!row) return false;
    switch (row->action) {
        case AltAction::Focus: FocusPanelControl(panel, row->control); break;
        case AltAction::Press: PressPanelControl(panel, row->control); break;
        case AltAction::OpenImport: OpenImportWindow(panel.import); break;
        case AltAction::FocusPlayingDirection: FocusPlayingDirectionButton(panel); break;
        case AltAction::ConfirmRestoreDefaults: ConfirmRestoreDefaults(panel.model, PanelViews(panel)); break;
    }
    // The result is true for every command found by FindAltKey, whatever its action did.
    return true;
}

void ShowHelpMenu(ControlPanel& panel) {
    HWND panelWindow = panel.window;
    HWND button = GetDlgItem(panelWindow, kIdHelpButton);
    const UniqueMenu menu(CreatePopupMenu());
    if (!menu || !button) return;
    // The chapters in their order; F1 opens the first, and "about" stands apart.
    for (int chapter = 0; chapter < kHelpChapterCount; ++chapter) {
        if (chapter == kHelpChapterCount - 1) AppendMenuW(menu.get(), MF_SEPARATOR, 0, nullptr);
        const std::wstring title = std::wstring(kHelpChapterTitles[static_cast<size_t>(chapter)]) + (chapter == 0 ? L"\tF1" : L"");
        // Menu ids are chapter + 1, which keeps 0 apart from every chapter; a result outside
        // 1..kHelpChapterCount opens nothing.
        AppendMenuW(menu.get(), MF_STRING, static_cast<UINT_PTR>(chapter + 1), title.c_str());
    }
    RECT r{};
    GetWindowRect(button, &r);
    // The menu hangs from the button's bottom right corner, in screen coordinates.
    const int chosen = TrackPanelMenu(panel, menu.get(), TPM_RIGHTALIGN | TPM_TOPALIGN, r.right, r.bottom);
    if (chosen >= 1 && chosen <= kHelpChapterCount) ShowHelp(panel.help, panel.dpiScale, chosen - 1);
}
