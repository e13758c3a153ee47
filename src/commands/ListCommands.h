// The list commands the operator gives: append, edit, delete, clear, undo,
// redo and restore the backup. Each records the list as it was, changes it,
// saves and tells the views; they are the only writers of the list.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "model/Model.h"
#include "commands/Views.h"

// The common ending of every list change: save, tell the views, report the
// message with the save result.
// `changed` says which entries the command changed.
void FinishListChange(Model& model, Views& views, const std::wstring& message,
                      ListSpan changed = ListSpan::Whole());

// A write of the list on the saver's worker is done: what it did goes into
// the model, and the status line says it for the change it wrote (a change
// made meanwhile is written next and says it then).
void ListSaveFinished(Model& model, Views& views);

// The list waits beside a file that another program held open: once nothing
// holds it any more, the list is written to it and the status line says so.
// Called every second or so; true when a write was started.
bool WriteListWaitingForItsFile(Model& model, Views& views);

// The typed name and amount as a new entry at the end; false (and a hint in
// the status line) when either is empty once stored.
bool AppendEntry(Model& model, Views& views, const std::wstring& typedName, const std::wstring& typedAmount);

// Stores an edited cell (column 1 name, 2 amount); an empty result keeps the
// old value and says so; the same text records nothing.
void EditEntryField(Model& model, Views& views, size_t index, int column, const std::wstring& typed);

// Removes the entries at the given list indices (any order, repeats allowed).
void DeleteEntries(Model& model, Views& views, const std::vector<size_t>& indices);

// Empties the list once the operator confirms.
void ClearList(Model& model, Views& views);

// Entries already checked (an import) at the end of the list, as one step.
void AppendEntries(Model& model, Views& views, const DonationList& entries, const std::wstring& message);

// Before changing the list, each command takes in a change another program
// made to the file; one meant for the list as it was (all but appending) is
// then not applied, and the status line says so.
void UndoListChange(Model& model, Views& views);
void RedoListChange(Model& model, Views& views);

// The list from "<list>.bak" once the operator confirms; a missing or
// unreadable backup changes nothing.
void RestoreListBackup(Model& model, Views& views);

// "导出名单...": the list written to `path` as a tab-separated file for a
// spreadsheet (the list and its file stay as they are). Returns whether written.
bool ExportList(Model& model, Views& views, const std::wstring& path);
