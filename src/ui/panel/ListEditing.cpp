#include "ui/panel/ListEditing.h"

#include <algorithm>

#include "ui/panel/ControlPanel.h"
#include "platform/WindowText.h"
#include "commands/ListCommands.h"
#include "core/list/AmountText.h"
#include "commands/ListStore.h"
#include "ui/panel/DonationTable.h"
#include "ui/panel/PanelFocus.h"
#include "ui/panel/PanelIds.h"
#include "ui/panel/StatusLine.h"

namespace {

HWND PanelControl(ControlPanel& panel, int id) { return panel.window ? GetDlgItem(panel.window, id) : nullptr; }

// The common part of both ways of ending an edit; returns the editor window,
// which the caller disposes of, or null when there was nothing to commit.
HWND EndCellEdit(ControlPanel& panel, bool cancel) {
    if (!panel.cellEditor || panel.commitGuard) return nullptr;
    panel.commitGuard = true;
    HWND editor = panel.cellEditor;
    panel.cellEditor = nullptr;
    if (!cancel) EditEntryField(panel.model, PanelViews(panel), panel.editedListIndex, panel.editedColumn, WindowText(editor));
    return editor;
}

// Keys held down arrive faster than the queue empties, and WM_PAINT waits for
// an empty queue: each step of the list is painted as it is made, the count,
// the table, the footer and the status line together.
void ShowListStepNow(ControlPanel& panel) {
    if (panel.window) RedrawWindow(panel.window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

}  // namespace

void PushUndoSnapshot(ControlPanel& panel) { PushSnapshot(panel.model.undoHistory, panel.model.list); }

void UndoListChange(ControlPanel& panel) {
    UndoListChange(panel.model, PanelViews(panel));
    ShowListStepNow(panel);
}

void RedoListChange(ControlPanel& panel) {
    RedoListChange(panel.model, PanelViews(panel));
    ShowListStepNow(panel);
}

void AppendEntry(ControlPanel& panel) {
    HWND nameBox = PanelControl(panel, kIdNameBox);
    HWND amountBox = PanelControl(panel, kIdAmountBox);
    const std::wstring name = WindowText(nameBox);
    if (!AppendEntry(panel.model, PanelViews(panel), name, WindowText(amountBox))) {
        FocusPanelControl(panel, StoredText(name).empty() ? kIdNameBox : kIdAmountBox);
        return;
    }
    if (nameBox) SetWindowTextW(nameBox, L"");
    if (amountBox) SetWindowTextW(amountBox, L"");
    FocusPanelControl(panel, kIdNameBox);
    ShowListStepNow(panel);
}

TypedEntry TypedButNotAdded(ControlPanel& panel) {
    return {StoredText(WindowText(PanelControl(panel, kIdNameBox))), StoredText(WindowText(PanelControl(panel, kIdAmountBox)))};
}

void CommitCellEdit(ControlPanel& panel, bool cancel) {
    HWND editor = EndCellEdit(panel, cancel);
    if (!editor) return;
    DestroyWindow(editor);
    panel.commitGuard = false;
}

void CommitCellEditOnFocusLoss(ControlPanel& panel) {
    HWND editor = EndCellEdit(panel, false);
    if (!editor) return;
    // The editor is still inside its own kill-focus handling, which must not
    // return into a destroyed window: hide it now and let it close itself.
    ShowWindow(editor, SW_HIDE);
    PostMessageW(editor, WM_CLOSE, 0, 0);
    panel.commitGuard = false;
}

void DeleteSelectedEntries(ControlPanel& panel) {
    const std::vector<size_t> selected = SelectedListIndices(panel);
    if (panel.tableRows.Empty() || selected.empty()) {
        SetStatusText(panel, L"请先选择需要删除的名单", false);
        return;
    }
    // Before the table is refilled, which keeps a selection by list position.
    DeselectAllRows(panel);
    DeleteEntries(panel.model, PanelViews(panel), selected);
    ShowListStepNow(panel);
}

void ClearList(ControlPanel& panel) { ClearList(panel.model, PanelViews(panel)); }
