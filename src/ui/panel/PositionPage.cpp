/*
 * The position page's actions: the four sliders, the two dock presets and the top-most box. Each
 * one goes through the settings commands with the placement change kind. Sliders win over typed
 * numbers, which are rewritten to match; a dock preset starts instead from what the number fields
 * hold.
 */
#include "ui/panel/PositionPage.h"

#include <algorithm>
#include <commctrl.h>

#include "ui/caption/Caption.h"
#include "ui/panel/ControlPanel.h"
#include "ui/caption/CaptionContent.h"
#include "ui/caption/CaptionPlacement.h"
#include "ui/panel/PanelIds.h"
#include "ui/panel/SettingsControls.h"
#include "commands/SettingsCommands.h"

namespace {

// The slider's current position, or the fallback when the slider does not exist.
int SliderPosition(ControlPanel& panel, int id, int fallback) {
    HWND slider = FindPanelControl(panel, id);
    return slider ? static_cast<int>(SendMessageW(slider, TBM_GETPOS, 0, 0)) : fallback;
}

}  // namespace

void ApplySliderGeometry(ControlPanel& panel) {
    const AppSettings& now = panel.model.settings;
    const int x = SliderPosition(panel, kIdXSlider, now.x);
    const int y = SliderPosition(panel, kIdYSlider, now.y);
    // Width and height never go below the layout minimums, even if a slider reports less.
    const int width = std::max(kMinimumLayoutWidth, SliderPosition(panel, kIdWidthSlider, now.width));
    const int height = std::max(kMinimumLayoutHeight, SliderPosition(panel, kIdHeightSlider, now.height));
    // The fields are rewritten before the change is applied, so a later read of the fields agrees
    // with the sliders.
    SetNumberField(FindPanelControl(panel, kIdXField), x);
    SetNumberField(FindPanelControl(panel, kIdYField), y);
    SetNumberField(FindPanelControl(panel, kIdWidthField), width);
    SetNumberField(FindPanelControl(panel, kIdHeightField), height);
    ChangeSettings(panel.model, PanelViews(panel), SettingsChange::Placement, [&](AppSettings& s) {
        s.x = x;
        s.y = y;
        s.width = width;
        s.height = height;
    });
}

void ApplyDockPreset(ControlPanel& panel, DockEdge edge) {
    // A copy of the settings, so numbers typed but not yet applied take part in the dock without
    // being written to the model here.
    AppSettings typed = panel.model.settings;
    // Without a panel window the stored settings are docked as they stand.
    if (panel.window) {
        typed.x = ReadNumberField(FindPanelControl(panel, kIdXField), typed.x);
        typed.y = ReadNumberField(FindPanelControl(panel, kIdYField), typed.y);
        typed.width = std::max(kMinimumLayoutWidth, ReadNumberField(FindPanelControl(panel, kIdWidthField), typed.width));
        typed.height = std::max(kMinimumLayoutHeight, ReadNumberField(FindPanelControl(panel, kIdHeightField), typed.height));
    }
    DockCaption(panel.model, PanelViews(panel), typed, edge);
    // Refills the fields and sliders so they show where the dock put the caption.
    RefreshSettingsControls(panel);
}

void OnTopMostBox(ControlPanel& panel) {
    const bool topMost = ReadCheckField(panel, kIdTopMostCheck, false);
    ChangeSettings(panel.model, PanelViews(panel), SettingsChange::Placement, [topMost](AppSettings& s) { s.topMost = topMost; });
}
