/*
 * Computes and applies the positions of the panel's controls. PanelPlacements evaluates each row's
 * rule from kPanelControls for a logical client size. LayoutControlPanel measures the client area,
 * converts it to logical pixels, scales each placement back to device pixels and moves the
 * control. It then sets the table's column widths, shows the settings page again and repaints
 * everything.
 */
#include "ui/panel/PanelLayout.h"

#include <algorithm>

#include "platform/Dpi.h"
#include "ui/panel/ListEditing.h"
#include "ui/panel/ControlPanel.h"
#include "ui/panel/PanelIds.h"
#include "ui/panel/DonationTable.h"
#include "ui/panel/PanelChildren.h"
#include "ui/panel/PanelControls.h"
#include "ui/panel/PanelPaint.h"
#include "ui/panel/SettingsPages.h"

std::vector<ControlPlacement> PanelPlacements(int b, int H) {
    // L, the right pane's left edge, is b − kRightPaneWidth.
    const PanelGeometry geometry{b, H, b - kRightPaneWidth};
    std::vector<ControlPlacement> placements;
    placements.reserve(kPanelControls.size());
    for (const PanelControlRow& row : kPanelControls) placements.push_back({row.id, row.place(geometry)});
    return placements;
}

void LayoutControlPanel(ControlPanel& panel) {
    HWND panelWindow = panel.window;
    // Nothing is laid out before panelReady, so sizing messages during creation move nothing.
    if (!panelWindow || !panel.panelReady) return;
    CommitCellEdit(panel, false);  // the editor would no longer sit over its cell
    RECT client{};
    GetClientRect(panelWindow, &client);
    // The client size is kept in device pixels, as read.
    panel.laidOutClient = {client.right, client.bottom};
    // The client size becomes logical pixels, rounded: 1320 px wide at scale 1.5 gives b = 880.
    const int b = static_cast<int>(client.right / panel.dpiScale + 0.5);
    const int H = static_cast<int>(client.bottom / panel.dpiScale + 0.5);
    for (const ControlPlacement& p : PanelPlacements(b, H)) {
        HWND control = GetDlgItem(panelWindow, p.id);
        if (!control) continue;
        const RECT& r = p.rect;
        // The slider is placed by LayoutTrackbar instead of a plain move.
        if (p.id == kIdSpeedSlider) {
            LayoutTrackbar(panel, control, r.left, r.top, r.right - r.left, r.bottom - r.top);
            continue;
        }
        // The background swatches lie over the preview and must stay above it.
        const bool raise = p.id >= kIdPreviewLight && p.id <= kIdPreviewRed;
        SetWindowPos(control, raise ? HWND_TOP : nullptr, S(panel, r.left), S(panel, r.top), S(panel, r.right - r.left),
                     S(panel, r.bottom - r.top), SWP_NOACTIVATE | (raise ? 0 : SWP_NOZORDER));
        if (p.id == kIdTargetScreenList) {
            // Centre the closed box on y = 91, whatever height the list gives itself.
            RECT box{};
            GetWindowRect(control, &box);
            // 91 is the centre of the list's row: the placement's top of 76 plus half its height
            // of 30.
            const int top = S(panel, 91) - (box.bottom - box.top) / 2;
            SetWindowPos(control, nullptr, S(panel, 664), top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    SetDonationTableColumnWidths(panel, b);
    ShowSettingsPage(panel);
    RedrawWindow(panelWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}
