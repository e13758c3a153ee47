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

// What the operator is told of a list file whose bytes are not a list's text.
inline constexpr wchar_t kNotAListNote[] =
    L"名单文件 donations.txt 的内容无法识别为名单（已损坏或不是文本），未载入，也不会被覆盖；"
    L"修复它或用 donations.txt.bak 恢复后按 Ctrl+S";

// Writes Model.list to Model.listPath; Model.listSaved := result.
// A file that another program changed since this program last read or wrote
// it is never replaced (Model.listSaved stays false when a change of ours
// was pending, as FinishListChange marks it).
// While the file has never been read, it is read again first and its entries
// are taken in ahead of the typed ones; while it still cannot be read, the
// list goes to "<path>.unsaved" instead. Model.listFile.saveNote says what
// happened beyond a plain save, saveFailure why it failed (both empty
// when there is nothing to say).
// A write on the saver's worker under way is finished first, and one that
// wrote the list as it stands leaves nothing to do.
void SaveDonationList(Model& model);

// The same for a list change, without holding up the window thread: with a
// saver the list is written on its worker (Model.listFile.saving meanwhile,
// Model.listSaved false until the write is taken in), one change after
// another coalescing into the next write. Without one, or while the file was
// never read, as SaveDonationList.
void SaveDonationListInBackground(Model& model);

// Takes in what the saver's last write did, as SaveDonationList would have
// (waiting for it when `wait`), and starts the write of a change made
// meanwhile. False when no write had finished (or none ran).
bool TakeFinishedListSave(Model& model, bool wait);

// Waits for every write under way, the one a change made meanwhile starts
// included, and takes each in. False when none ran.
bool FinishListWrites(Model& model);

// The status text a list change shows, without the time.
std::wstring ListChangeStatus(const std::wstring& message, bool saved);
std::wstring ListChangeStatus(const std::wstring& message, bool saved, const std::wstring& note,
                              const std::wstring& failure);
// The same for the last SaveDonationList, with what it noted.
std::wstring LastListChangeStatus(const Model& model, const std::wstring& message);

// What start-up has to tell about the list file, or empty.
std::wstring ListStartupStatus(const Model& model);

// Two status texts as one, " · " between them; either may be empty.
std::wstring JoinedStatus(const std::wstring& first, const std::wstring& second);
