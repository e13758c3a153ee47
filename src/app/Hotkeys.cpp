/*
 * Registers the four global hotkeys on the control panel window, reports the ones that could not
 * be registered, and carries out a hotkey when WM_HOTKEY arrives. RegisterHotkeys reads each id's
 * text from the settings and records the outcome per id in Model.hotkeyErrors (slot id-1, 0
 * meaning registered). It also keeps AppState.registeredHotkeyCount as the number that succeeded.
 * HeldHotkeysText reads those slots back for the status line, and HandleHotkey maps ids 1-4 to the
 * panel toggle, the two scroll directions and playback.
 */
#include "app/Hotkeys.h"
#include "commands/SettingsCommands.h"

#include "app/AppState.h"
#include "ui/panel/ControlPanel.h"
#include "app/ProgramExit.h"
#include "ui/panel/PlaybackView.h"
#include "ui/panel/SettingsControls.h"
#include "platform/EventLog.h"
#include "app/ProgramViews.h"

void UnregisterHotkeys(HWND window) {
    for (int id = 1; id <= kHotkeyCount; ++id) UnregisterHotKey(window, id);
}

void RegisterHotkeys(AppState& program, RegisterHotkeyCall registerHotkey) {
    HWND panel = program.panel->window;
    if (!panel) return;
    // Every id is released first, so each run starts with nothing held and the count below counts
    // only this run's successes.
    UnregisterHotkeys(panel);
    program.registeredHotkeyCount = 0;
    for (int id = 1; id <= kHotkeyCount; ++id) {
        // The commands keep the texts readable; a text that is not falls back
        // to its default binding here, without changing what the operator typed.
        ParsedHotkey parsed = ParseHotkey(HotkeyTextOf(program.model.settings, id));
        if (!parsed.valid) parsed = ParseHotkey(DefaultHotkeyText(id));
        // Without MOD_NOREPEAT the keyboard's auto-repeat sends WM_HOTKEY again
        // and again while the keys are held: playback would flip at random.
        const UINT modifiers = parsed.binding.modifiers | MOD_NOREPEAT;
        // Id 1 writes slot 0 and id 4 writes slot 3. The reference makes both branches below
        // update the model directly.
        unsigned long& error = program.model.hotkeyErrors[static_cast<size_t>(id - 1)];
        if (registerHotkey(panel, id, modifiers, parsed.binding.virtualKey)) {
            error = 0;
            ++program.registeredHotkeyCount;
            LogEvent(L"快捷键 " + HotkeyTextOf(program.model.settings, id) + L" 已注册");
        } else {
            error = GetLastError();
            // A failed call can leave no last error. Since 0 means "registered" in hotkeyErrors, a
            // nonzero code is put in so that HeldHotkeysText still lists this key.
            if (error == 0) error = ERROR_HOTKEY_ALREADY_REGISTERED;
            LogEvent(L"快捷键 " + HotkeyTextOf(program.model.settings, id) + L" 注册失败（Windows 错误 " +
                     std::to_wstring(error) + L"，可能已被其他程序占用）");
        }
    }
    ShowHotkeyRegistration(*program.panel);
}

// Joins the failed keys' texts with "、". If ids 2 and 4 failed, both texts appear in one sentence;
// if none failed, the result is empty.
std::wstring HeldHotkeysText(const Model& model) {
    std::wstring held;
    for (int id = 1; id <= kHotkeyCount; ++id) {
        if (model.hotkeyErrors[static_cast<size_t>(id - 1)] == 0) continue;
        if (!held.empty()) held += L"、";
        held += HotkeyTextOf(model.settings, id);
    }
    if (held.empty()) return held;
    return L"快捷键 " + held + L" 已被其他程序占用，请在“快捷键”页换一个组合";
}

bool HandleHotkey(AppState& program, int id) {
    HWND panel = program.panel->window;
    switch (id) {
        case 1:
            // Shows the panel when it is hidden or minimized, and otherwise hides it. A missing
            // panel makes the key do nothing but still counts as handled.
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
