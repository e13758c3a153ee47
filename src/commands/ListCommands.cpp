#include "commands/ListCommands.h"

#include <algorithm>

#include "core/list/AmountText.h"
#include "core/list/ExportFile.h"
#include "core/list/ListFile.h"
#include "core/list/UndoHistory.h"
#include "commands/ListStore.h"
#include "commands/OutsideChanges.h"
#include "platform/EventLog.h"
#include "platform/FileIo.h"

void FinishListChange(Model& model, Views& views, const std::wstring& message, ListSpan changed) {
    model.listSaved = false;  // a change of ours waits for the file
    SaveDonationListInBackground(model);
    // Entries the save took in from the file come first: every row moved.
    if (model.listFile.takenIn) changed = ListSpan::Whole().Showing(changed.shown);
    model.listFile.takenIn = false;  // the views are told here either way
    views.ListChanged(changed);
    // An outside change taken in just before this command is said first.
    std::wstring said = message;
    if (!model.listFile.reloadNote.empty()) said = model.listFile.reloadNote + L" · " + message;
    model.listFile.reloadNote.clear();
    if (model.listFile.saving) {
        // Said again with the result once the write is done.
        model.listFile.savingMessage = said;
        views.Status(said + L" · 正在保存…", true);
        return;
    }
    views.Status(LastListChangeStatus(model, said), true);
}

void ListSaveFinished(Model& model, Views& views) {
    if (!TakeFinishedListSave(model, false) || model.listFile.saving) return;  // a newer change is being written
    views.Status(LastListChangeStatus(model, model.listFile.savingMessage), true);
}

bool WriteListWaitingForItsFile(Model& model, Views& views) {
    if (!model.listFile.waitingForFile || model.listFile.saving) return false;
    if (!CanReplaceFile(model.listPath)) return false;
    const std::wstring message = L"名单文件已可写入，当前名单已写入 donations.txt";
    LogEvent(L"名单文件已不再被占用，正在写入当前名单");
    model.listSaved = false;
    SaveDonationListInBackground(model);
    if (model.listFile.saving) {
        model.listFile.savingMessage = message;  // said with the result once the write is done
    } else {
        views.Status(LastListChangeStatus(model, message), true);
    }
    return true;
}

bool AppendEntry(Model& model, Views& views, const std::wstring& typedName, const std::wstring& typedAmount) {
    const std::wstring name = StoredText(typedName);
    const std::wstring amount = NormalizeAmount(typedAmount, model.settings.amountUnit);
    if (name.empty() || amount.empty()) {
        views.Status(L"请填写姓名/公司(机构)名称和金额", false);
        return false;
    }
    ReadyForListCommand(model, views, ListActionKind::AddsOnly);
    PushSnapshot(model.undoHistory, model.list);
    model.list.push_back({name, amount});
    const size_t added = model.list.size() - 1;
    FinishListChange(model, views, L"已追加 1 条名单", ListSpan::One(added).Showing(added));
    return true;
}

void EditEntryField(Model& model, Views& views, size_t index, int column, const std::wstring& typed) {
    std::wstring text = StoredText(typed);
    if (column == 2) text = NormalizeAmount(text, model.settings.amountUnit);
    if (text.empty()) {
        views.Status(L"姓名/公司(机构)名称和金额不能为空，已保留原值", false);
        return;
    }
    if (index >= model.list.size()) return;
    if (!ReadyForListCommand(model, views, ListActionKind::Other)) return;
    DonationEntry entry = model.list[index];
    std::wstring& field = column == 2 ? entry.amount : entry.name;
    if (field == text) return;
    PushSnapshot(model.undoHistory, model.list);
    field = text;
    model.list.Set(index, entry);
    FinishListChange(model, views, L"已修改 1 条名单", ListSpan::One(index));
}

void DeleteEntries(Model& model, Views& views, const std::vector<size_t>& indices) {
    const std::vector<size_t> doomed = DeletionOrder(indices);
    if (doomed.empty()) {
        views.Status(L"请先选择需要删除的名单", false);
        return;
    }
    if (!ReadyForListCommand(model, views, ListActionKind::Other)) return;
    PushSnapshot(model.undoHistory, model.list);
    model.list.Remove(doomed);
    // The rows from the first one removed on show other entries, numbered anew.
    FinishListChange(model, views, L"已删除 " + std::to_wstring(doomed.size()) + L" 条，可撤销",
                     ListSpan::From(doomed.back()));
}

void ClearList(Model& model, Views& views) {
    if (!ReadyForListCommand(model, views, ListActionKind::Other)) return;
    const unsigned reloads = model.listFile.reloads;
    if (model.list.empty() || !views.Confirm(ConfirmKind::ClearList)) return;
    // The file may have changed while the question was open.
    if (!StillTheListThatWasConfirmed(model, views, reloads)) return;
    PushSnapshot(model.undoHistory, model.list);
    model.list.clear();
    FinishListChange(model, views, L"名单已清空，可撤销");
}

void UndoListChange(Model& model, Views& views) {
    if (model.undoHistory.undo.empty() || !ReadyForListCommand(model, views, ListActionKind::Other)) return;
    if (StepBack(model.undoHistory, model.list)) FinishListChange(model, views, L"已撤销");
}

void RedoListChange(Model& model, Views& views) {
    if (model.undoHistory.redo.empty() || !ReadyForListCommand(model, views, ListActionKind::Other)) return;
    if (StepForward(model.undoHistory, model.list)) FinishListChange(model, views, L"已重做");
}

void AppendEntries(Model& model, Views& views, const DonationList& entries, const std::wstring& message) {
    if (entries.empty()) return;
    ReadyForListCommand(model, views, ListActionKind::AddsOnly);
    PushSnapshot(model.undoHistory, model.list);
    const size_t firstNew = model.list.size();
    model.list.Append(entries);
    // The end of the list comes into view, with as many new rows as fit.
    FinishListChange(model, views, message, ListSpan::From(firstNew).Showing(model.list.size() - 1));
}

void RestoreListBackup(Model& model, Views& views) {
    const std::wstring backupPath = model.listPath + L".bak";
    if (!FileExists(backupPath)) {
        views.Status(L"暂无可恢复的备份", false);
        return;
    }
    if (!ReadyForListCommand(model, views, ListActionKind::Other)) return;
    const unsigned reloads = model.listFile.reloads;
    const bool older = model.listFile.backupStale;
    if (!views.Confirm(older ? ConfirmKind::RestoreOlderBackup : ConfirmKind::RestoreBackup)) return;
    // The backup is the file as it was before the last write: that write is
    // finished first, so the restore reads a backup that stays put.
    if (FinishListWrites(model)) views.Status(LastListChangeStatus(model, model.listFile.savingMessage), true);
    if (!StillTheListThatWasConfirmed(model, views, reloads)) return;
    // A backup that exists but cannot be read would empty the list while
    // reporting a restore; the list stays as it is instead.
    std::string bytes;
    if (!ReadWholeFile(backupPath, bytes)) {
        views.Status(L"暂无可恢复的备份", false);
        return;
    }
    PushSnapshot(model.undoHistory, model.list);
    model.list = ParseDonationListBytes(bytes, model.settings.amountUnit);
    FinishListChange(model, views, older ? L"已恢复较早的名单备份" : L"已恢复上次名单备份");
}

bool ExportList(Model& model, Views& views, const std::wstring& path) {
    const bool written = WriteFlushedFile(path, SerializeExport(model.list));
    if (!written) {
        LogEvent(L"名单导出失败（Windows 错误 " + std::to_wstring(GetLastError()) + L"）");
    }
    views.Status(written ? L"名单已导出" : L"导出失败，请检查路径", true);
    return written;
}
