/*
 * Routes every message from the one GetMessage loop. The pre-show check window goes first, then
 * the help window, then the import window; each handles its own Esc and dialog navigation.
 * Anything else first goes through HandlePanelKey, which builds a PanelKeyContext from the focus
 * and key state and runs what ClassifyPanelKey chose. A message no step consumed goes to
 * RouteToPanel: the Alt-release filter, then the accelerator table, then the panel's dialog
 * navigation, then TranslateMessage and DispatchMessage. The panel's altChordUsed flag is shared
 * between EndsAltChord and RouteToPanel, to remember that an Alt accelerator fired while Alt was
 * held.
 */
#include "app/MessageLoop.h"

#include <cwctype>

#include "app/AppState.h"
#include "ui/check/PreShowWindow.h"
#include "ui/panel/ControlPanel.h"
#include "ui/import/ImportWindow.h"
#include "app/KeyRouting.h"
#include "ui/help/HelpWindow.h"
#include "ui/panel/ListEditing.h"
#include "ui/panel/CellEditor.h"
#include "ui/panel/DonationTable.h"
#include "ui/panel/SettingsApply.h"
#include "ui/panel/PanelIds.h"

namespace {

// The high bit of GetKeyState says the key was down when the current message was generated, not at
// the instant of the call.
bool KeyDown(int key) { return (GetKeyState(key) & 0x8000) != 0; }

bool IsWindowOrDescendant(HWND root, HWND window) {
    return root && window && (window == root || IsChild(root, window));
}

// Compares the window class to "EDIT" ignoring case. A failed GetClassNameW, or a null window,
// counts as not a text box.
bool IsTextBox(HWND window) {
    wchar_t name[16] = {};
    if (!window || GetClassNameW(window, name, 16) == 0) return false;
    return _wcsicmp(name, L"EDIT") == 0;
}

// Help window keys; true when the key was consumed.
bool HandleHelpKey(AppState& program, const MSG& m) {
    HWND help = program.panel->help.window;
    HWND chapters = GetDlgItem(help, kIdHelpChapterList);
    switch (m.wParam) {
        case VK_TAB: {
            // The chapter list's drop-down is closed before focus moves, so it does not stay open
            // under the next control.
            if (chapters) SendMessageW(chapters, CB_SHOWDROPDOWN, FALSE, 0);
            HWND next = GetNextDlgTabItem(help, GetFocus(), KeyDown(VK_SHIFT));
            if (next) SetFocus(next);
            return true;
        }
        case VK_ESCAPE:
            // The first Esc closes an open chapter drop-down and the second closes the help
            // window.
            if (chapters && SendMessageW(chapters, CB_GETDROPPEDSTATE, 0, 0)) {
                SendMessageW(chapters, CB_SHOWDROPDOWN, FALSE, 0);
            } else {
                DestroyWindow(help);
            }
            return true;
        case 'A':
            // Ctrl+A selects the whole help text, from 0 to the end (-1). Anywhere else Ctrl+A is
            // left to normal handling.
            if (KeyDown(VK_CONTROL) && GetFocus() == GetDlgItem(help, kIdHelpText)) {
                SendMessageW(GetFocus(), EM_SETSEL, 0, -1);
                return true;
            }
            return false;
        default:
            return false;
    }
}

void RouteHelpMessage(AppState& program, MSG& m) {
    if (m.message == WM_KEYDOWN && HandleHelpKey(program, m)) return;
    if (program.panel->help.window && IsDialogMessageW(program.panel->help.window, &m)) return;
    TranslateMessage(&m);
    DispatchMessageW(&m);
}

// Carries out a panel key; false when the action has nothing to act on,
// so the key goes on to the accelerators and dialog navigation.
bool RunPanelKeyAction(AppState& program, PanelKeyAction action) {
    HWND panel = program.panel->window;
    switch (action) {
        case PanelKeyAction::OpenHelp: ShowHelp(program.panel->help, program.panel->dpiScale, 0); return true;
        case PanelKeyAction::FocusSearch: {
            HWND search = GetDlgItem(panel, kIdSearchBox);
            if (search) SetFocus(search);
            return search != nullptr;
        }
        case PanelKeyAction::ApplyAndSave:
            // Ctrl+S is sent as a click on the Apply and Save button, so it takes exactly the
            // button's path.
            SendMessageW(panel, WM_COMMAND, MAKEWPARAM(kIdApplyAndSave, BN_CLICKED), 0);
            return true;
        case PanelKeyAction::UndoList: UndoListChange(*program.panel); return true;
        case PanelKeyAction::RedoList: RedoListChange(*program.panel); return true;
        case PanelKeyAction::CancelCellEdit:
        case PanelKeyAction::CommitCellEdit:
            // One call serves both keys: the second argument is true for Esc (cancel) and false
            // for Enter (commit). Focus then returns to the table the editor belonged to.
            CommitCellEdit(*program.panel, action == PanelKeyAction::CancelCellEdit);
            if (HWND table = GetDlgItem(panel, kIdDonationTable)) SetFocus(table);
            return true;
        case PanelKeyAction::CellEditNext:
        case PanelKeyAction::CellEditPrevious:
            MoveCellEditor(*program.panel, action == PanelKeyAction::CellEditPrevious);
            return true;
        case PanelKeyAction::AppendEntry: AppendEntry(*program.panel); return true;
        case PanelKeyAction::SelectAllRows: SelectAllRows(*program.panel); return true;
        case PanelKeyAction::DeleteSelected: DeleteSelectedEntries(*program.panel); return true;
        case PanelKeyAction::EditSelected: EditSelectedRow(*program.panel); return true;
        case PanelKeyAction::ApplySpeed:
            ApplySettingsWithStatus(*program.panel);
            // After Enter applies the speed, the box's text is selected, so the next typing
            // replaces it.
            if (HWND speed = GetDlgItem(panel, kIdSpeedBox)) SendMessageW(speed, EM_SETSEL, 0, -1);
            return true;
        default: return false;
    }
}

bool HandlePanelKey(AppState& program, const MSG& m) {
    HWND panel = program.panel->window;
    // Only key-downs count, and only while the panel is visible and the focus is the panel or one
    // of its children.
    if (m.message != WM_KEYDOWN || !panel || !IsWindowVisible(panel)) return false;
    HWND focus = GetFocus();
    if (!IsWindowOrDescendant(panel, focus)) return false;
    PanelKeyContext context;
    context.key = static_cast<UINT>(m.wParam);
    context.ctrl = KeyDown(VK_CONTROL);
    context.shift = KeyDown(VK_SHIFT);
    context.focusIsCellEditor = program.panel->cellEditor && focus == program.panel->cellEditor;
    context.focusIsTextBox = IsTextBox(focus);
    context.textBoxCanUndo = context.focusIsTextBox && SendMessageW(focus, EM_CANUNDO, 0, 0) != 0;
    // The panel itself has no control id here, so it is given 0, which matches none of the panel
    // ids ClassifyPanelKey checks.
    context.focusId = focus == panel ? 0 : GetDlgCtrlID(focus);
    const PanelKeyAction action = ClassifyPanelKey(context);
    // None never reaches RunPanelKeyAction. A false from either step lets the key go on to
    // RouteToPanel.
    return action != PanelKeyAction::None && RunPanelKeyAction(program, action);
}

bool IsAltKey(WPARAM key) { return key == VK_MENU || key == VK_LMENU || key == VK_RMENU; }

// Under Wine the release of Alt after an Alt accelerator still puts the
// window into keyboard-menu mode, which swallows the keys typed next. Windows
// does nothing with that release, so it is dropped; a lone Alt press and
// release still reaches the system.
bool EndsAltChord(AppState& program, const MSG& m) {
    if (!IsAltKey(m.wParam)) return false;
    // A new Alt press starts with a clear flag, so only an accelerator fired during this hold
    // counts.
    if (m.message == WM_SYSKEYDOWN || m.message == WM_KEYDOWN) program.panel->altChordUsed = false;
    // The flag is cleared on every Alt release, so a chord drops only its own release and the next
    // lone Alt release passes through.
    if (m.message != WM_SYSKEYUP && m.message != WM_KEYUP) return false;
    const bool used = program.panel->altChordUsed;
    program.panel->altChordUsed = false;
    return used;
}

void RouteToPanel(AppState& program, MSG& m) {
    HWND panel = program.panel->window;
    if (panel) {
        if (EndsAltChord(program, m)) return;
        if (program.accelerators.get() && TranslateAcceleratorW(panel, program.accelerators.get(), &m)) {
            // Only an accelerator taken as a system key, with Alt held, marks the chord. Ctrl
            // accelerators leave the flag alone.
            if (m.message == WM_SYSKEYDOWN) program.panel->altChordUsed = true;
            return;
        }
        if (IsDialogMessageW(panel, &m)) return;
    }
    TranslateMessage(&m);
    DispatchMessageW(&m);
}

}  // namespace

void RouteMessage(AppState& program, MSG& m) {
    HWND check = program.preShow->window;
    // The pre-show check window takes its own messages, including those of its children, before
    // any panel handling.
    if (check && IsWindowOrDescendant(check, m.hwnd)) {
        // Esc closes it; Tab and Enter work as in a dialog.
        if (m.message == WM_KEYDOWN && m.wParam == VK_ESCAPE) {
            DestroyWindow(check);
            return;
        }
        if (IsDialogMessageW(check, &m)) return;
        TranslateMessage(&m);
        DispatchMessageW(&m);
        return;
    }
    if (program.panel->help.window && IsWindowOrDescendant(program.panel->help.window, m.hwnd)) {
        RouteHelpMessage(program, m);
        return;
    }
    // Keys the import window does not use go on to RouteToPanel, so the panel's accelerators still
    // work while it has focus.
    if (program.panel->import.window && IsWindowOrDescendant(program.panel->import.window, m.hwnd)) {
        if (m.message == WM_KEYDOWN && m.wParam == VK_ESCAPE) {
            DestroyWindow(program.panel->import.window);
            return;
        }
        if (HandleImportWindowKey(program.panel->import, m)) return;
        if (IsDialogMessageW(program.panel->import.window, &m)) return;
        RouteToPanel(program, m);
        return;
    }
    // Panel keys come before accelerators and dialog navigation; otherwise IsDialogMessage would
    // take Enter and Tab first.
    if (HandlePanelKey(program, m)) return;
    RouteToPanel(program, m);
}

int RunMessageLoop(AppState& program) {
    MSG m{};
    for (;;) {
        const BOOL result = GetMessageW(&m, nullptr, 0, 0);
        // GetMessageW returns 0 for WM_QUIT, whose wParam holds the code given to PostQuitMessage.
        // A return of -1 is an error and ends the loop with 0.
        if (result == 0) return static_cast<int>(m.wParam);
        if (result == -1) return 0;
        RouteMessage(program, m);
    }
}
