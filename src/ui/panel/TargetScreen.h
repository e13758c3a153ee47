// The panel's target-screen list: filled from the model's monitors, and
// refilled when the attached screens change.
#pragma once

struct ControlPanel;

// Fills the panel's target-screen list and selects the target.
void FillTargetScreenCombo(ControlPanel& panel);

enum class ScreensChange {
    Display,   // WM_DISPLAYCHANGE: screens added, removed or set to another resolution
    WorkArea,  // WM_SETTINGCHANGE with SPI_SETWORKAREA: the taskbar moved or hides itself now
};

// The screens as they are now: the settings take them in and the caption is placed again.
void HandleDisplayChange(ControlPanel& panel, ScreensChange why = ScreensChange::Display);
