#include "ui/panel/PanelCommands.h"

#include <commctrl.h>

#include "app/AppState.h"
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

void RefreshIndicatorsIfReady() {
    if (g_app.panel->panelReady) RefreshPanelIndicators();
}

void OnApplyAndSave() { ApplyAndSave(g_app.model, PanelViews(), ReadPanelSettings()); }

// The panel's own commands: what they change shows through the views, or
// through the indicators they refresh. False when the id is not one of them.
bool RunPanelCommand(int id, int code) {
    switch (id) {
        case kIdUndoButton: UndoListChange(); return true;
        case kIdRedoButton: RedoListChange(); return true;
        case kIdImportButton: OpenImportWindow(); return true;
        case kIdMoreButton: ShowMoreMenu(); return true;
        case kIdTabStyle:
        case kIdTabPosition:
        case kIdTabHotkeys:
            SelectSettingsPage(id - kIdTabStyle);
            RefreshIndicatorsIfReady();
            return true;
        case kIdHorizontalButton:
        case kIdVerticalButton:
            SwitchDirection(g_app.model, PanelViews(), id == kIdHorizontalButton ? ScrollDirection::Horizontal : ScrollDirection::Vertical);
            RefreshIndicatorsIfReady();
            return true;
        case kIdPreviewLight:
        case kIdPreviewDark:
        case kIdPreviewRed:
            g_app.panel->previewBackground = id - kIdPreviewLight;
            RefreshIndicatorsIfReady();
            return true;
        case kIdHelpButton: ShowHelpMenu(); return true;
        case kIdThousandsCheck:
            if (code == BN_CLICKED) OnThousandsSeparatorBox();
            return true;
        case kIdTopMostCheck: OnTopMostBox(); return true;
        case kIdNameColorButton:
        case kIdAmountColorButton: OnColourButton(id); return true;
        default: return false;
    }
}

// The operator's commands: each tells the windows what it changed through
// the views, so nothing is repainted twice.
void RunOperatorCommand(int id, int code) {
    switch (id) {
        case kIdAppendButton: AppendEntry(); break;
        case kIdDeleteButton: DeleteSelectedEntries(); break;
        case kIdApplyAndSave: OnApplyAndSave(); break;
        case kIdPlayButton:
        case kIdTrayTogglePlayback: TogglePlayback(g_app.model, PanelViews()); break;
        case kIdApplyHotkeys: ApplyHotkeyTexts(g_app.model, PanelViews(), ReadHotkeyFields()); break;
        case kIdChooseFontButton: ChooseCaptionFont(); break;
        case kIdBoldCheck:
        case kIdOutlineCheck:
        case kIdShadowCheck: OnStyleCheckBox(id); break;
        case kIdOutlineColorButton:
        case kIdShadowColorButton: OnColourButton(id); break;
        case kIdDockTopButton: ApplyDockPreset(DockEdge::Top); break;
        case kIdDockBottomButton: ApplyDockPreset(DockEdge::Bottom); break;
        case kIdTargetScreenList:
            if (code == CBN_SELCHANGE) {
                const int index = static_cast<int>(SendMessageW(GetDlgItem(g_app.panel->window, id), CB_GETCURSEL, 0, 0));
                if (index >= 0 && static_cast<size_t>(index) < g_app.model.monitors.size()) SelectTargetScreen(g_app.model, PanelViews(), index);
            }
            break;
        case kIdTrayShowPanel: ShowControlPanel(); break;
        case kIdTrayRestoreDefaults: ConfirmRestoreDefaults(g_app.model, PanelViews()); break;
        case kIdTrayExit: g_app.panel->host->ExitProgram(); break;
        default: break;
    }
}

// Edit notifications that tell of nothing but scrolling or redrawing.
bool IsEditChatter(int code) {
    return code == EN_UPDATE || code == EN_HSCROLL || code == EN_VSCROLL || code == EN_MAXTEXT ||
           code == EN_ERRSPACE;
}

}  // namespace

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

LRESULT OnPanelCommand(int id, int code) {
    if (g_app.panel->updatingControls) return 0;
    if (RunAltCommand(id)) return 0;
    if (id == kIdSearchBox && code == EN_CHANGE) {
        RefreshDonationTable();
        return 0;
    }
    if (id == kIdCellEditor && code == EN_KILLFOCUS) {
        CommitCellEditOnFocusLoss();
        return 0;
    }
    if (code == EN_KILLFOCUS) {
        // Typing applies nothing; leaving the box does.
        if (IsAppliedOnLeaving(id)) ApplySettingsWithStatus();
        return 0;
    }
    if (code == EN_SETFOCUS || code == EN_CHANGE || IsEditChatter(code)) return 0;
    if (!RunPanelCommand(id, code)) RunOperatorCommand(id, code);
    return 0;
}

LRESULT OnPanelNotify(NMHDR& header) {
    switch (header.idFrom) {
        case kIdDonationTable: return OnDonationTableNotify(header);
        case kIdFontSizeSpin:
            if (header.code == UDN_DELTAPOS) return OnFontSizeStep(reinterpret_cast<const NMUPDOWN&>(header));
            return 0;
        default: return 0;
    }
}
