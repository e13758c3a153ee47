// The live list and its file: start-up's load, the save after each change,
// the common ending of every list command, and what they report. These read
// and write the application state; the file format and the save steps
// themselves are plain logic in core/list/ListFile.h.
#pragma once

#include <string>

#include "model/Model.h"
#include "core/list/ListFile.h"

// Start-up: Model.list := the entries of Model.listPath. A file that
// exists but cannot be read is remembered (Model.listFile.unread) and never
// overwritten; entries kept from an earlier run in "<path>.unsaved" come back.
void LoadDonationList(Model& model);

// Writes Model.list to Model.listPath; Model.listSaved := result.
// A file that another program changed since this program last read or wrote
// it is never replaced (Model.listSaved stays false when a change of ours
// was pending, as FinishListChange marks it).
// While the file has never been read, it is read again first and its entries
// are taken in ahead of the typed ones; while it still cannot be read, the
// list goes to "<path>.unsaved" instead. Model.listFile.saveNote says what
// happened beyond a plain save, saveFailure why it failed (both empty
// when there is nothing to say).
void SaveDonationList(Model& model);

// The status text a list change shows, without the time.
std::wstring ListChangeStatus(const std::wstring& message, bool saved);
std::wstring ListChangeStatus(const std::wstring& message, bool saved, const std::wstring& note,
                              const std::wstring& failure);
// The same for the last SaveDonationList, with what it noted.
std::wstring LastListChangeStatus(const Model& model, const std::wstring& message);

// What start-up has to tell about the list file, or empty.
std::wstring ListStartupStatus(const Model& model);
