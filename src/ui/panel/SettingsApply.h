// Reading the settings controls back into AppSettings and applying them to
// the caption, with or without a status message.
#pragma once

#include "core/settings/AppSettings.h"

struct ControlPanel;

// The settings as the panel's controls hold them (clamped, defaults for empty texts).
AppSettings ReadPanelSettings(ControlPanel& panel);

// Reads every settings control, applies the result to the caption and saves;
// false when the settings could not be saved.
bool ApplySettingsFromPanel(ControlPanel& panel);

// The same when a settings box is left (or Enter pressed in the speed box):
// the clamped values are shown again and the outcome reported.
void ApplySettingsWithStatus(ControlPanel& panel);
