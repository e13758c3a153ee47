/*
 * Decides, without touching any window, which panel action a key-down means, from the key, Ctrl
 * and Shift, and facts about the focused control. The checks run in a fixed order: F1, then the
 * cell editor's own keys, then Enter in the speed, name or amount box, then Ctrl combinations, and
 * last the table's keys. An earlier match wins, and None means the key is left to the accelerators
 * and dialog navigation.
 */
#include "app/KeyRouting.h"

#include "ui/panel/PanelIds.h"

namespace {

PanelKeyAction CellEditorKey(const PanelKeyContext& c) {
    switch (c.key) {
        case VK_ESCAPE: return PanelKeyAction::CancelCellEdit;
        case VK_RETURN: return PanelKeyAction::CommitCellEdit;
        case VK_TAB: return c.shift ? PanelKeyAction::CellEditPrevious : PanelKeyAction::CellEditNext;
        default: return PanelKeyAction::None;
    }
}

PanelKeyAction CtrlKey(const PanelKeyContext& c) {
    switch (c.key) {
        case 'F': return PanelKeyAction::FocusSearch;
        case 'S': return PanelKeyAction::ApplyAndSave;
        // The list's steps from anywhere in the panel; a text box with typing
        // of its own undoes that first, and a cell being edited keeps its row.
        case 'Z':
            // Returning None lets the edit box's own Ctrl+Z run. Only a box with nothing of its
            // own to undo passes the key on to the list's undo.
            if (c.focusIsCellEditor || (c.focusIsTextBox && c.textBoxCanUndo)) return PanelKeyAction::None;
            return PanelKeyAction::UndoList;
        case 'Y': return c.focusIsCellEditor ? PanelKeyAction::None : PanelKeyAction::RedoList;
        default: return PanelKeyAction::None;
    }
}

PanelKeyAction TableKey(const PanelKeyContext& c) {
    if (c.key == 'A' && c.ctrl) return PanelKeyAction::SelectAllRows;
    if (c.key == VK_DELETE) return PanelKeyAction::DeleteSelected;
    if (c.key == VK_F2) return PanelKeyAction::EditSelected;
    return PanelKeyAction::None;
}

}  // namespace

PanelKeyAction ClassifyPanelKey(const PanelKeyContext& c) {
    if (c.key == VK_F1) return PanelKeyAction::OpenHelp;
    // The cell editor's Esc, Enter and Tab are settled before anything else. Other keys fall
    // through, so Ctrl+S still saves while a cell is being edited.
    if (c.focusIsCellEditor) {
        const PanelKeyAction action = CellEditorKey(c);
        if (action != PanelKeyAction::None) return action;
    }
    if (c.key == VK_RETURN) {
        if (c.focusId == kIdSpeedBox) return PanelKeyAction::ApplySpeed;
        if (c.focusId == kIdNameBox || c.focusId == kIdAmountBox) return PanelKeyAction::AppendEntry;
    }
    if (c.ctrl) {
        const PanelKeyAction action = CtrlKey(c);
        if (action != PanelKeyAction::None) return action;
    }
    // Delete, F2 and Ctrl+A reach the table only when its own control has focus and no cell is
    // being edited, so the editor keeps them as text keys.
    if (c.focusId == kIdDonationTable && !c.focusIsCellEditor) return TableKey(c);
    return PanelKeyAction::None;
}
