// Changes that other programs make to the list file: a colleague's edit in
// Notepad, a spreadsheet's export saved over it, a sync folder's copy. They
// are taken in as one undoable step and never overwritten unseen.
#pragma once

#include "model/Model.h"
#include "commands/Views.h"

enum class OutsideChange {
    None,        // the file holds what this program last read or wrote
    Reloaded,    // its new content is the list now (one undoable step)
    Removed,     // it is gone; the list stays and the next change writes it again
    Emptied,     // it holds 0 bytes: taken like a removed file
    Unreadable,  // it is there but cannot be read now; nothing is written over it
    Refused,     // its bytes are not a list's text: never taken in nor written over
    Deferred,    // a write of ours runs: the file is looked at again after it
};

// Compares the file with what this program last read or wrote and takes a
// change in, telling the views. A file that was never read (locked at
// start-up) is left to the rules for that case.
OutsideChange TakeInOutsideChange(Model& model, Views& views);

// The same for a look at the file made elsewhere (a worker thread) while
// Model.listFile.stamp was what it is now.
OutsideChange TakeInListFileRead(Model& model, Views& views, ListFileRead&& read);

// False while there is nothing to compare with: the file was never read.
bool WatchesForOutsideChanges(const Model& model);

// What a list command does to the list, which decides whether it can still
// be applied after the file was changed outside.
enum class ListActionKind {
    AddsOnly,  // append, import: as unambiguous on the new list as on the old
    Other,     // edit, delete, clear, restore, undo, redo: meant for the list the operator saw
};

// Run just before a list command changes the list: takes an unseen outside
// change in first. True when the command may go on; false (and the status
// line says so) when it was meant for the list as it was.
bool ReadyForListCommand(Model& model, Views& views, ListActionKind kind);

// For a command that asked a question first: true while no outside change
// has been taken in since `reloadsBefore` (Model.listFile.reloads then)
// and none is waiting; otherwise false, and the status line says why.
bool StillTheListThatWasConfirmed(Model& model, Views& views, unsigned reloadsBefore);
