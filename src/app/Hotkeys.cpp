#include "app/Hotkeys.h"
#include "commands/SettingsCommands.h"

#include "app/AppState.h"
#include "ui/panel/ControlPanel.h"
#include "app/ProgramExit.h"
#include "ui/panel/PlaybackView.h"
#include "platform/EventLog.h"
#include "app/ProgramViews.h"

void UnregisterHotkeys(HWND window) {
    for (int id = 1; id <= kHotkeyCount; ++id) UnregisterHotKey(window, id);
}

void RegisterHotkeys(AppState& program) {
    HWND panel = program.panel->window;
    if (!panel) return;
    UnregisterHotkeys(panel);
    program.registeredHotkeyCount = 0;
    for (int id = 1; id <= kHotkeyCount; ++id) {
        // The commands keep the texts readable; a text that is not falls back
        // to its default binding here, without changing what the operator typed.
        ParsedHotkey parsed = ParseHotkey(HotkeyTextOf(program.model.settings, id));
        if (!parsed.valid) parsed = ParseHotkey(DefaultHotkeyText(id));
        // Another program may hold the combination: the log keeps it.
        if (RegisterHotKey(panel, id, parsed.binding.modifiers, parsed.binding.virtualKey)) {
            ++program.registeredHotkeyCount;
            LogEvent(L"快捷键 " + HotkeyTextOf(program.model.settings, id) + L" 已注册");
        } else {
            LogEvent(L"快捷键 " + HotkeyTextOf(program.model.settings, id) + L" 注册失败（Windows 错误 " + std::to_wstring(GetLastError()) +
                     L"，可能已被其他程序占用）");
        }
    }
}

bool HandleHotkey(AppState& program, int id) {
    HWND panel = program.panel->window;
    switch (id) {
        case 1:
            if (panel && (!IsWindowVisible(panel) || IsIconic(panel))) {
                ShowControlPanel(*program.panel);
            } else if (panel) {
                ShowWindow(panel, SW_HIDE);
            }
            return true;
        case 2: SwitchDirection(program.model, *program.views, ScrollDirection::Horizontal); return true;
        case 3: SwitchDirection(program.model, *program.views, ScrollDirection::Vertical); return true;
        case 4: TogglePlayback(program.model, *program.views); return true;
        default: return false;
    }
}
