// The list commands: append, edit a cell, delete, clear, undo and redo. Each
// records the list as it was, changes it and ends in CommitListChange.
#pragma once

#include <string>

#include "core/list/DonationList.h"
#include "core/list/UndoHistory.h"

struct ControlPanel;

// The common ending of a list change made outside the commands: the table,
// the file, the caption and the status line, through the program's views.
void CommitListChange(ControlPanel& panel, const std::wstring& message);

// Called by every list command just before it changes the list.
void PushUndoSnapshot(ControlPanel& panel);

// Returns the list to the state before the last change.
void UndoListChange(ControlPanel& panel);
// Repeats the last undone change.
void RedoListChange(ControlPanel& panel);

// Appends the entry typed into the name and amount boxes.
void AppendEntry(ControlPanel& panel);

// What is typed in the add boxes and not added yet (trimmed; both empty when nothing).
struct TypedEntry {
    std::wstring name;
    std::wstring amount;
    bool empty() const { return name.empty() && amount.empty(); }
};
TypedEntry TypedButNotAdded(ControlPanel& panel);

// Ends the cell edit: stores the editor's text (cancel = false) or drops it.
void CommitCellEdit(ControlPanel& panel, bool cancel);
// The same when the editor loses the focus; the editor window itself goes
// once its own focus handling has finished.
void CommitCellEditOnFocusLoss(ControlPanel& panel);

// Removes the entries of the selected table rows.
void DeleteSelectedEntries(ControlPanel& panel);

// Empties the list after the operator confirms.
void ClearList(ControlPanel& panel);
