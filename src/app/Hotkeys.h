// The four global hotkeys, registered on the control panel with ids 1-4.
// Each is kept as the text the operator typed and parsed only to register it.
#pragma once

#include <windows.h>

#include <array>
#include <string>

#include "core/settings/HotkeyGrammar.h"

struct AppState;
struct Model;

// The system's RegisterHotKey, or a test's stand-in.
using RegisterHotkeyCall = BOOL(WINAPI*)(HWND window, int id, UINT modifiers, UINT virtualKey);

// Registers the four hotkeys from the settings texts (KeepUsableHotkeys has
// replaced any the grammar cannot read), each to fire once per press however
// long it is held. What failed is kept in Model.hotkeyErrors, logged and
// shown beside its field on the hotkey page.
void RegisterHotkeys(AppState& program, RegisterHotkeyCall registerHotkey = &RegisterHotKey);

// "快捷键 Ctrl+Alt+P 已被其他程序占用…" for the status line, or empty when all four are ours.
std::wstring HeldHotkeysText(const Model& model);

// Unregisters hotkeys 1-4 from the window.
void UnregisterHotkeys(HWND window);

// WM_HOTKEY: runs the effect of id 1-4; false for any other id.
bool HandleHotkey(AppState& program, int id);

