/*
 * Routes the panel's WM_COMMAND and WM_NOTIFY messages to the functions that carry them out.
 * OnPanelCommand filters first. Nothing runs while the panel is updating its controls, Alt
 * accelerator commands go to RunAltCommand, and the search box and the cell editor are handled
 * apart. Edit boxes apply settings only when they lose focus, and other edit notifications are
 * dropped. What remains tries the panel's own commands, then the operator's; the two switches
 * share no id. OnPanelNotify hands the table's notifications on and turns the font size spin's
 * steps into OnFontSizeStep calls.
 */
#include "ui/panel/PanelCommands.h"

#include <commctrl.h>

#include "ui/panel/PlaybackView.h"
#include "ui/caption/CaptionPlacement.h"
#include "ui/import/ImportWindow.h"
#include "ui/panel/ListEditing.h"
#include "commands/ApplyAndSave.h"
#include "commands/ListStore.h"
#include "ui/panel/ControlPanel.h"
#include "ui/panel/DonationTable.h"
#include "ui/panel/MoreMenu.h"
#include "ui/panel/PanelFocus.h"
#include "ui/panel/PanelIds.h"
#include "ui/panel/PositionPage.h"
#include "ui/panel/SettingsApply.h"
#include "ui/panel/SettingsControls.h"
#include "ui/panel/SettingsPages.h"
#include "ui/panel/StatusLine.h"
#include "ui/panel/StylePage.h"
#include "commands/SettingsCommands.h"
#include "commands/OutsideChanges.h"

namespace {

// Before panelReady is set this does nothing, so the indicators are refreshed only once the panel
// is ready.
void RefreshIndicatorsIfReady(ControlPanel& panel) {
    if (panel.panelReady) RefreshPanelIndicators(panel);
}

// The settings fields are read at the moment of the command and passed, with the model and the
// views, to ApplyAndSave.
void OnApplyAndSave(ControlPanel& panel) { ApplyAndSave(panel.model, PanelViews(panel), ReadPanelSettings(panel)); }

// The panel's own commands: what they change shows through the views, or
// through the indicators they refresh. False when the id is not one of them.
bool RunPanelCommand(ControlPanel& panel, int id, int code) {
    // Returning true stops OnPanelCommand from trying RunOperatorCommand, so an id listed here
    // never reaches that switch.
    switch (id) {
        case kIdUndoButton: UndoListChange(panel); return true;
        case kIdRedoButton: RedoListChange(panel); return true;
        case kIdImportButton: OpenImportWindow(panel.import); return true;
        case kIdMoreButton: ShowMoreMenu(panel); return true;
        // The three tab ids are consecutive, so id − kIdTabStyle is the page index: kIdTabHotkeys
        // gives 8009 − 8007 = 2.
        case kIdTabStyle:
        case kIdTabPosition:
        case kIdTabHotkeys:
            // Paints the page, its tab and the preview; nothing else changed.
            SelectSettingsPage(panel, id - kIdTabStyle);
            return true;
        case kIdHorizontalButton:
        case kIdVerticalButton:
            // The id picks the direction given to SwitchDirection, and the indicators are
            // refreshed after the model has changed.
            SwitchDirection(panel.model, PanelViews(panel), id == kIdHorizontalButton ? ScrollDirection::Horizontal : ScrollDirection::Vertical);
            RefreshIndicatorsIfReady(panel);
            return true;
        case kIdPreviewLight:
        case kIdPreviewDark:
        case kIdPreviewRed:
            // These ids are consecutive too: kIdPreviewRed gives 8018 − 8016 = 2, the background
            // index kept on the panel.
            panel.previewBackground = id - kIdPreviewLight;
            RefreshIndicatorsIfReady(panel);
            return true;
        case kIdHelpButton: ShowHelpMenu(panel); return true;
        case kIdThousandsCheck:
            // The box acts only on BN_CLICKED; any other code from it is still reported as
            // handled, so it never reaches the operator's switch.
            if (code == BN_CLICKED) OnThousandsSeparatorBox(panel);
            return true;
        case kIdTopMostCheck: OnTopMostBox(panel); return true;
        case kIdNameColorButton:
        case kIdAmountColorButton: OnColourButton(panel, id); return true;
        default: return false;
    }
}

// The operator's commands: each tells the windows what it changed through
// the views, so nothing is repainted twice.
void RunOperatorCommand(ControlPanel& panel, int id, int code) {
    // An id not listed falls to default and is ignored; OnPanelCommand returns 0 either way.
    switch (id) {
        case kIdAppendButton: AppendEntry(panel); break;
        case kIdDeleteButton: DeleteSelectedEntries(panel); break;
        case kIdApplyAndSave: OnApplyAndSave(panel); break;
        case kIdPlayButton:
        // The play button and the tray entry run the same toggle.
        case kIdTrayTogglePlayback: TogglePlayback(panel.model, PanelViews(panel)); break;
        case kIdApplyHotkeys: ApplyHotkeyTexts(panel.model, PanelViews(panel), ReadHotkeyFields(panel)); break;
        case kIdChooseFontButton: ChooseCaptionFont(panel); break;
        case kIdBoldCheck:
        case kIdOutlineCheck:
        case kIdShadowCheck: OnStyleCheckBox(panel, id); break;
        case kIdOutlineColorButton:
        case kIdShadowColorButton: OnColourButton(panel, id); break;
        case kIdDockTopButton: ApplyDockPreset(panel, DockEdge::Top); break;
        case kIdDockBottomButton: ApplyDockPreset(panel, DockEdge::Bottom); break;
        case kIdTargetScreenList:
            // Only a changed selection counts. CB_GETCURSEL returns CB_ERR (−1) when nothing is
            // selected, and the bound check also drops an index past the end of model.monitors,
            // for example index 2 when two monitors are known.
            if (code == CBN_SELCHANGE) {
                const int index = static_cast<int>(SendMessageW(GetDlgItem(panel.window, id), CB_GETCURSEL, 0, 0));
                if (index >= 0 && static_cast<size_t>(index) < panel.model.monitors.size()) SelectTargetScreen(panel.model, PanelViews(panel), index);
            }
            break;
        case kIdTrayShowPanel: ShowControlPanel(panel); break;
        case kIdTrayRestoreDefaults: ConfirmRestoreDefaults(panel.model, PanelViews(panel)); break;
        // Exit goes through the host, which decides about saving before the program ends.
        case kIdTrayExit: panel.host->RequestExit(); break;
        default: break;
    }
}

// Edit notifications that tell of nothing but scrolling or redrawing.
bool IsEditChatter(int code) {
    // Every edit box sends these codes while text is typed or scrolled; OnPanelCommand drops them
    // before the command switches.
    return code == EN_UPDATE || code == EN_HSCROLL || code == EN_VSCROLL || code == EN_MAXTEXT ||
           code == EN_ERRSPACE;
}

}  // namespace

// Only these edit boxes apply the settings when they lose focus. The hotkey fields are not among
// them; RunOperatorCommand reads them for kIdApplyHotkeys.
bool IsAppliedOnLeaving(int id) {
    switch (id) {
        case kIdFontFaceField:
        case kIdFontSizeField:
        case kIdSpeedBox:
        case kIdTitlePrefixField:
        case kIdSeparatorField:
        case kIdUnitField:
        case kIdGapField:
        case kIdOutlineSizeField:
        case kIdShadowSizeField:
        case kIdXField:
        case kIdYField:
        case kIdWidthField:
        case kIdHeightField: return true;
        default: return false;
    }
}

LRESULT OnPanelCommand(ControlPanel& panel, int id, int code) {
    // While updatingControls is set, every command is ignored, so notifications raised while the
    // panel writes into its own controls are not acted on as input.
    if (panel.updatingControls) return 0;
    // Alt accelerator commands are matched first and end here, whatever code comes with them.
    if (RunAltCommand(panel, id)) return 0;
    if (id == kIdSearchBox && code == EN_CHANGE) {
        SearchDonationTable(panel);
        return 0;
    }
    // This check must come before the general EN_KILLFOCUS case below. The editor is not applied
    // on leaving, so that case would swallow its focus loss without a commit.
    if (id == kIdCellEditor && code == EN_KILLFOCUS) {
        CommitCellEditOnFocusLoss(panel);
        return 0;
    }
    if (code == EN_KILLFOCUS) {
        // Typing applies nothing; leaving the box does.
        if (IsAppliedOnLeaving(id)) ApplySettingsWithStatus(panel);
        return 0;
    }
    // Edit notifications end here, so no edit box reaches the switches. BN_CLICKED and menu (code
    // 0) and accelerator (code 1) commands pass on.
    if (code == EN_SETFOCUS || code == EN_CHANGE || IsEditChatter(code)) return 0;
    if (!RunPanelCommand(panel, id, code)) RunOperatorCommand(panel, id, code);
    return 0;
}

LRESULT OnPanelNotify(ControlPanel& panel, NMHDR& header) {
    switch (header.idFrom) {
        case kIdDonationTable: return OnDonationTableNotify(panel, header);
        case kIdFontSizeSpin:
            // UDN_DELTAPOS comes with an NMUPDOWN whose first member is the NMHDR, so the cast
            // reaches its iPos and iDelta; the step function's result is returned as the answer to
            // the notification.
            if (header.code == UDN_DELTAPOS) return OnFontSizeStep(panel, reinterpret_cast<const NMUPDOWN&>(header));
            return 0;
        default: return 0;
    }
}
