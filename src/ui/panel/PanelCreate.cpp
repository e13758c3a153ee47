#include "ui/panel/PanelCreate.h"

#include <commctrl.h>

#include "platform/WindowClass.h"
#include "ui/panel/preview/PreviewPane.h"
#include "ui/panel/ControlPanel.h"
#include "ui/panel/DonationTable.h"
#include "ui/panel/PanelChildren.h"
#include "ui/panel/PanelColors.h"
#include "ui/panel/PanelControls.h"
#include "ui/panel/PageControls.h"
#include "ui/panel/PanelIds.h"
#include "ui/panel/SettingsPages.h"
#include "ui/panel/StatusLine.h"

namespace {

void RegisterPaneClass(ControlPanel& panel, const wchar_t* name, WNDPROC proc) {
    // The class outlives any one panel, so it must not paint with the panel's
    // own brush (deleted with the panel). This one is made once and handed to
    // the class: the system deletes it when the class goes at exit.
    static const HBRUSH paneBrush = CreateSolidBrush(kPanelWhite);
    // Registered on every creation; a failure (already registered) is harmless.
    RegisterProgramClass(panel.instance, {name, proc, nullptr, paneBrush});
}

}  // namespace

void CreatePanelControls(ControlPanel& panel) {
    HWND panelWindow = panel.window;
    RegisterPaneClass(panel, kInspectorClass, InspectorWindowProc);
    RegisterPaneClass(panel, kPreviewClass, PreviewWindowProc);
    CreatePanelTooltip(panel);
    panel.pages = SettingsPagesState{};

    for (const PanelControlRow& child : kPanelControls) {
        HWND control = CreatePanelChild(panel, panelWindow, child.className, child.text, child.style, child.id);
        if (!control) continue;
        if (child.tooltip) AddTooltip(panel, control, child.tooltip);
        if (child.cue) SendMessageW(control, EM_SETCUEBANNER, TRUE, reinterpret_cast<LPARAM>(child.cue));
    }
    // The settings pane is a container that Tab enters; neither pane is a tab stop.
    for (int id : {kIdSettingsPane, kIdPreviewPane}) {
        HWND pane = GetDlgItem(panelWindow, id);
        if (!pane) continue;
        SetWindowLongPtrW(pane, GWL_STYLE, GetWindowLongPtrW(pane, GWL_STYLE) & ~static_cast<LONG_PTR>(WS_TABSTOP));
    }
    if (HWND pane = GetDlgItem(panelWindow, kIdSettingsPane)) {
        SetWindowLongPtrW(pane, GWL_EXSTYLE, GetWindowLongPtrW(pane, GWL_EXSTYLE) | WS_EX_CONTROLPARENT);
    }
    SendMessageW(GetDlgItem(panelWindow, kIdSpeedSlider), TBM_SETRANGE, TRUE, MAKELPARAM(1, 30));
    if (HWND table = GetDlgItem(panelWindow, kIdDonationTable)) SetUpDonationTable(panel, table);
    AttachStatusLinePainter(GetDlgItem(panelWindow, kIdStatusLine));

    CreateSettingsPageControls(panel);
    HWND mirror = CreatePanelChild(panel, panelWindow, L"COMBOBOX", L"", CBS_DROPDOWNLIST, kIdDirectionMirror);
    if (mirror) {
        ShowWindow(mirror, SW_HIDE);
        SendMessageW(mirror, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"横向滚动"));
        SendMessageW(mirror, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"纵向滚动"));
    }
}
