// The panel's target-screen list: filled from the model's monitors, and
// refilled when the attached screens change.
#pragma once

struct ControlPanel;

// Fills the panel's target-screen list and selects the target.
void FillTargetScreenCombo(ControlPanel& panel);

// WM_DISPLAYCHANGE: the set of monitors changed; the settings take it in.
void HandleDisplayChange(ControlPanel& panel);
