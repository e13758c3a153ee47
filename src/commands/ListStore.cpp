// The live list and its file: loading at start-up, saving after each change,
// and the rules that keep every donor when the file cannot be read. A file
// that exists but was never read is never replaced or pushed out of the
// backup; what the operator types meanwhile goes to "<list>.unsaved" (through
// the same pending-file steps) and comes back ahead of nothing: the file's
// entries are taken in first as soon as the file can be read again.
#include "model/Model.h"
#include "platform/EventLog.h"
#include "platform/FileIo.h"
#include "core/list/UndoHistory.h"
#include "core/list/UnsavedCopy.h"
#include "commands/ListStore.h"

#include <utility>

namespace {

std::wstring UnsavedPath(const Model& model) { return model.listPath + L".unsaved"; }

std::wstring Count(size_t n) { return std::to_wstring(n); }

// `wholeListOver`: the list is whole, meant for the file with that stamp.
bool WriteUnsavedCopy(const Model& model, const std::optional<ListFileStamp>& wholeListOver = std::nullopt) {
    const std::wstring path = UnsavedPath(model);
    if (IsReadOnlyFile(path)) return false;
    const std::wstring pending = path + L".pending";
    return WriteFlushedFile(pending, UnsavedCopyBytes(model.list, wholeListOver)) && ReplaceWithPending(pending, path);
}

void ForgetUnsavedCopy(Model& model) {
    if (model.listFile.unsavedCopyWritten && DeleteFileW(UnsavedPath(model).c_str())) model.listFile.unsavedCopyWritten = false;
}

// A file that has never been read is tried again; once it reads, its entries
// come first and the ones typed meanwhile follow, as one undoable step.
void TakeInListFileIfReadable(Model& model) {
    DonationList fileEntries;
    ListFileStamp stamp;
    const ListReadResult read = ReadDonationListFile(model.listPath, model.settings.amountUnit, fileEntries, stamp);
    if (read == ListReadResult::Unreadable || read == ListReadResult::NotAList) return;
    model.listFile.unread = false;
    model.listFile.stamp = stamp;
    if (read == ListReadResult::Missing) return;  // nothing left to protect
    if (!model.list.empty()) PushSnapshot(model.undoHistory, model.list);
    const size_t fromFile = fileEntries.size();
    const std::optional<ListFileStamp> whole = std::exchange(model.listFile.unsavedIsWholeListOver, std::nullopt);
    if (!whole) {
        fileEntries.Append(model.list);
        model.list = std::move(fileEntries);
    } else if (*whole != stamp) {
        // The copy was meant for another version of the file: nothing of
        // either is lost, and nothing in both is repeated.
        fileEntries.Append(EntriesMissingFrom(model.list, fileEntries));
        model.list = std::move(fileEntries);
    }  // else the list already is the file's, with the changes made since
    model.listFile.takenIn = true;
    model.listFile.saveNote = L"名单文件已能读取，已载入其中 " + Count(fromFile) + L" 条";
}

// The list may not go to its file; keep it beside it instead.
void KeepListBesideUnreadFile(Model& model) {
    if (model.listFile.unread && model.list.empty()) {
        // Nothing typed is left to keep, and the file stays as it is.
        ForgetUnsavedCopy(model);
        model.listSaved = true;
        return;
    }
    if (model.listFile.unread && WriteUnsavedCopy(model, model.listFile.unsavedIsWholeListOver)) {
        model.listFile.unsavedCopyWritten = true;
        model.listFile.saveFailure = L"名单文件无法读取，未覆盖它；当前名单已另存到 donations.txt.unsaved";
        return;
    }
    model.listFile.saveFailure = L"名单文件无法读取，未覆盖它，可重试";
}

// The file could be read but not replaced: another program holds it open (a
// spreadsheet showing it). The whole list waits beside it until it is free.
void KeepListBesideHeldFile(Model& model, DWORD error) {
    model.listFile.waitingForFile = true;
    const std::wstring code = L"（Windows 错误 " + std::to_wstring(error) + L"）";
    if (WriteUnsavedCopy(model, model.listFile.stamp)) {
        model.listFile.unsavedCopyWritten = true;
        model.listFile.saveFailure =
            L"名单文件正被其他程序占用，无法写入；当前名单已另存到 donations.txt.unsaved，文件可写入后自动写入";
        LogEvent(L"名单保存失败：donations.txt 正被其他程序占用" + code + L"，当前名单已另存到 donations.txt.unsaved");
        return;
    }
    model.listFile.saveFailure = L"名单文件正被其他程序占用，无法写入，当前名单仅在程序中；文件可写入后自动写入";
    LogEvent(L"名单保存失败：donations.txt 正被其他程序占用" + code + L"，donations.txt.unsaved 也无法写入，当前名单仅在程序中");
}

// The backup's refresh as the status line and the restore question tell it.
void NoteBackup(Model& model, BackupRefresh backup, DWORD error) {
    if (backup == BackupRefresh::Refreshed) model.listFile.backupStale = false;
    if (backup == BackupRefresh::Kept) LogEvent(L"上一版名单文件没有名单，备份 donations.txt.bak 保留原有名单");
    if (backup != BackupRefresh::Failed) return;
    LogEvent(L"名单已保存，但备份 donations.txt.bak 未能更新（Windows 错误 " + std::to_wstring(error) + L"）");
    model.listFile.backupStale = true;
    model.listFile.saveNote = L"备份文件未能更新（可能正被其他程序占用），下次保存时重试";
}

// A save stopped between its write and its rename (a crash, a power cut)
// leaves "<list>.pending". It is never passed over: a complete one newer than
// the file becomes the list, as one undoable step; any other is kept aside as
// "<list>.pending.kept". Says what the operator is told (empty: nothing).
struct LeftoverPending {
    bool takenIn = false;  // it is the list now, not yet saved
    std::wstring note;
};

LeftoverPending TakeInLeftoverPending(Model& model) {
    const std::wstring pending = model.listPath + L".pending";
    if (!FileExists(pending)) return {};
    std::string bytes;
    if (!ReadWholeFile(pending, bytes)) {
        LogEvent(L"发现上次未写完的保存 donations.txt.pending，但无法读取，已保留它");
        return {false, L"发现上次未写完的保存 donations.txt.pending，但无法读取，已保留它"};
    }
    std::string onDisk;
    const bool fileRead = ReadWholeFile(model.listPath, onDisk);
    if (fileRead && onDisk == bytes) {
        RemoveFile(pending);  // the file holds it already
        LogEvent(L"上次未写完的保存 donations.txt.pending 与名单文件相同，已删除");
        return {};
    }
    const FileGlance file = GlanceAtFile(model.listPath);
    const bool newer = !file.exists || GlanceAtFile(pending).writeTime >= file.writeTime;
    if (IsCompleteListFile(bytes) && newer) {
        PushSnapshot(model.undoHistory, model.list);
        model.list = ParseDonationListBytes(bytes, model.settings.amountUnit);
        const std::wstring count = Count(model.list.size());
        LogEvent(L"发现上次未写完的保存 donations.txt.pending，内容完整且较新，已载入 " + count + L" 条（可撤销）");
        return {true, L"已载入上次未写完的保存 donations.txt.pending（" + count + L" 条，可撤销）"};
    }
    const wchar_t* why = newer ? L"内容不完整" : L"比名单文件旧";
    const std::wstring aside = model.listPath + L".pending.kept";
    const bool keptAside = ReplaceWithPending(pending, aside);
    const std::wstring told = L"发现上次未写完的保存 donations.txt.pending（" + std::wstring(why) + L"），未载入" +
                              (keptAside ? L"，已另存为 donations.txt.pending.kept" : L"，已保留它");
    LogEvent(told);
    return {false, told};
}

}  // namespace

void LoadDonationList(Model& model) {
    model.listFile.unread = false;
    model.listFile.unsavedCopyWritten = false;
    model.listFile.waitingForFile = false;
    model.listFile.unsavedIsWholeListOver.reset();
    model.listFile.startupNote.clear();
    const std::wstring& unit = model.settings.amountUnit;
    const FileGlance glance = GlanceAtFile(model.listPath);  // before the read: a later write shows
    const ListReadResult read = ReadDonationListFile(model.listPath, unit, model.list, model.listFile.stamp);
    model.listFile.glance.reset();
    if (read != ListReadResult::Unreadable) model.listFile.glance = glance;

    std::string keptBytes;
    const bool keptFound = ReadWholeFile(UnsavedPath(model), keptBytes);
    const DonationList kept = keptFound ? ParseDonationListBytes(keptBytes, unit) : DonationList{};
    const std::optional<ListFileStamp> keptWhole = keptFound ? WholeListCopyOver(keptBytes) : std::nullopt;
    // Kept entries stay in their file until a save has put them in the list file.
    model.listFile.unsavedCopyWritten = keptFound;

    if (read == ListReadResult::Unreadable || read == ListReadResult::NotAList) {
        model.listFile.unread = true;
        model.list = kept;
        model.listFile.unsavedIsWholeListOver = keptWhole;
        if (read == ListReadResult::NotAList) {
            LogEvent(L"名单文件 donations.txt 不是可读的名单（内容已损坏或不是文本），未载入，也不会被覆盖");
            model.listFile.startupNote = kNotAListNote;
        } else {
            model.listFile.startupNote =
                L"名单文件无法读取（可能正被其他程序占用），未载入，也不会被覆盖；关闭占用它的程序后按 Ctrl+S 重试";
        }
        if (!model.list.empty()) {
            model.listFile.startupNote += L" · 已载入 donations.txt.unsaved 中未保存的 " + Count(model.list.size()) + L" 条";
        }
        return;
    }
    const LeftoverPending leftover = TakeInLeftoverPending(model);
    const std::wstring& pendingNote = leftover.note;
    const bool pendingTaken = leftover.takenIn;
    // A whole list meant for the file as it still is takes its place.
    const bool keptReplaces = keptWhole && *keptWhole == model.listFile.stamp;
    if (kept.empty() && !keptReplaces) {
        if (keptFound) ForgetUnsavedCopy(model);
        if (pendingTaken) SaveDonationList(model);
        model.listFile.startupNote = pendingTaken ? LastListChangeStatus(model, pendingNote) : pendingNote;
        return;
    }
    PushSnapshot(model.undoHistory, model.list);
    std::wstring found;
    if (keptReplaces) {
        model.list = kept;
        found = L"已找回上次未能写入名单文件的名单（" + Count(kept.size()) + L" 条）";
    } else {
        // Typed while the file could not be read; or a whole list meant for a
        // file that has changed since: then only what the file lacks.
        const DonationList added = keptWhole ? EntriesMissingFrom(kept, model.list) : kept;
        model.list.Append(added);
        found = L"已找回上次未保存的 " + Count(added.size()) + L" 条名单";
    }
    SaveDonationList(model);
    model.listFile.startupNote = LastListChangeStatus(model, JoinedStatus(pendingNote, found));
}

namespace {

// What a write did, wherever it ran, as the model and the event log keep it.
// `changePending`: a change of ours waited for this write.
void TakeWriteResult(Model& model, ListWriteResult result, BackupRefresh backup, DWORD error, bool changePending) {
    NoteBackup(model, backup, error);
    model.listFile.waitingForFile = false;
    model.listFile.glance.reset();
    if (result == ListWriteResult::Saved) model.listFile.glance = GlanceAtFile(model.listPath);
    if (result == ListWriteResult::TargetUnreadable) {
        KeepListBesideUnreadFile(model);
        LogEvent(L"名单保存失败：donations.txt 无法读取，未覆盖它；" +
                 std::wstring(model.listFile.unsavedCopyWritten ? L"当前名单已另存到 donations.txt.unsaved"
                                                              : L"当前名单仅在程序中"));
        return;
    }
    if (result == ListWriteResult::ChangedOutside) {
        // Another program wrote the file since we last read or wrote it. Its
        // change is never overwritten unseen; the check for outside changes
        // takes it in. A list with no change of ours pending loses nothing.
        model.listSaved = !changePending;
        if (changePending) {
            model.listFile.saveFailure = L"名单文件已被其他程序修改，未覆盖它";
            LogEvent(L"名单未保存：donations.txt 已被其他程序修改，未覆盖它；改动仍在程序中");
        }
        return;
    }
    if (result == ListWriteResult::NotReplaced) {
        model.listSaved = false;
        KeepListBesideHeldFile(model, error);
        return;
    }
    model.listSaved = result == ListWriteResult::Saved;
    if (!model.listSaved) {
        LogEvent(L"名单保存失败（Windows 错误 " + std::to_wstring(error) +
                 L"）：donations.txt 与其备份未改动，当前名单（" + std::to_wstring(model.list.size()) + L" 条）仍在程序中");
    }
    if (model.listSaved) ForgetUnsavedCopy(model);
}

void ClearSaveNotes(Model& model) {
    model.listFile.saveNote.clear();
    model.listFile.saveFailure.clear();
}

void StartBackgroundWrite(Model& model) {
    model.listFile.saveWanted = false;
    model.listFile.saving = model.listSaver->Start(model.list, model.listPath, model.listFile.stamp);
}

}  // namespace

bool TakeFinishedListSave(Model& model, bool wait) {
    if (!model.listSaver || !model.listFile.saving) return false;
    const std::optional<ListSaveOutcome> outcome = wait ? model.listSaver->Wait() : model.listSaver->TakeIfDone();
    if (!outcome) return false;
    model.listFile.saving = false;
    // Nothing else changes the stamp while our write runs: the look for
    // outside changes waits for it.
    model.listFile.stamp = outcome->stamp;
    ClearSaveNotes(model);
    TakeWriteResult(model, outcome->result, outcome->backup, outcome->error, true);
    if (!model.listFile.saveWanted) return true;
    model.listSaved = false;  // the list changed again while it was written
    // Written again at once, unless the file is not ours to replace: then
    // the change waits in the list, as after any such failed save.
    if (outcome->result == ListWriteResult::Saved || outcome->result == ListWriteResult::Failed) {
        ClearSaveNotes(model);
        StartBackgroundWrite(model);
    }
    return true;
}

bool FinishListWrites(Model& model) {
    const bool wasSaving = model.listFile.saving;
    while (model.listFile.saving && TakeFinishedListSave(model, true)) {
    }
    return wasSaving;
}

void SaveDonationListInBackground(Model& model) {
    if (!model.listSaver || model.listFile.unread) {
        SaveDonationList(model);
        return;
    }
    model.listSaved = false;
    ClearSaveNotes(model);
    if (model.listFile.saving) {
        model.listFile.saveWanted = true;
        return;
    }
    StartBackgroundWrite(model);
}

void SaveDonationList(Model& model) {
    // A write under way finishes first, and the one it starts for a change
    // made meanwhile; when the last wrote the list as it is, nothing is left.
    if (FinishListWrites(model) && model.listSaved) return;
    const bool changePending = !model.listSaved;
    model.listSaved = false;
    ClearSaveNotes(model);
    if (model.listFile.unread) TakeInListFileIfReadable(model);
    BackupRefresh backup = BackupRefresh::Unchanged;
    const ListWriteResult result = WriteDonationListFileOver(model.list, model.listPath, model.listFile.stamp, backup);
    const DWORD error = GetLastError();  // of the step that failed, when one did
    TakeWriteResult(model, result, backup, error, changePending);
}

std::wstring ListChangeStatus(const std::wstring& message, bool saved, const std::wstring& note,
                              const std::wstring& failure) {
    const std::wstring noted = note.empty() ? message : message + L" · " + note;
    if (!saved && !failure.empty()) return noted + L" · 保存失败：" + failure;
    return ListChangeStatus(noted, saved);
}

std::wstring LastListChangeStatus(const Model& model, const std::wstring& message) {
    return ListChangeStatus(message, model.listSaved, model.listFile.saveNote, model.listFile.saveFailure);
}

std::wstring ListChangeStatus(const std::wstring& message, bool saved) {
    return message + (saved ? L" · 已保存" : L" · 保存失败，可重试");
}

std::wstring ListStartupStatus(const Model& model) { return model.listFile.startupNote; }

std::wstring JoinedStatus(const std::wstring& first, const std::wstring& second) {
    if (first.empty()) return second;
    if (second.empty()) return first;
    return first + L" · " + second;
}

