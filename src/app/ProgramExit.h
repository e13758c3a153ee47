// The only way out, and whether the panel may hide instead.
#pragma once

struct AppState;

// True when something besides the panel can bring the panel back
// (the tray icon or a global hotkey).
bool PanelCanBeBroughtBack(AppState& program);

// The exit path: saves first and, while the list is not saved, asks the
// operator (who may stay); then unregisters, saves, destroys both windows,
// and the loop ends.
void ExitProgram(AppState& program);

// The exit path's teardown alone, without a question (the session is ending).
void LeaveProgram(AppState& program);
