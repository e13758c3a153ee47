// The Alt accelerators' focus and press operations.
#pragma once

#include <windows.h>

struct ControlPanel;

// Shows the settings page of a page control, scrolling it into view.
void RevealPanelControl(ControlPanel& panel, int id);

// Reveals, shows the panel and focuses the control (a text box gets its text selected).
void FocusPanelControl(ControlPanel& panel, int id);

// Reveals, shows the panel and clicks the control.
void PressPanelControl(ControlPanel& panel, int id);

// Alt+D: the button of the direction now playing.
void FocusPlayingDirectionButton(ControlPanel& panel);

// What an Alt command does (ui/panel/AltKeys.h); false for any other command.
bool RunAltCommand(ControlPanel& panel, int command);

// The control an Alt command acts on, and whether it is pressed (else focused).
struct AltTarget {
    int control;
    bool press;
};
AltTarget AltCommandTarget(int command);

// The help button's menu of the six chapters; opens the chosen one.
void ShowHelpMenu(ControlPanel& panel);
