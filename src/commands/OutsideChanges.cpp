#include "commands/OutsideChanges.h"

#include <utility>

#include "commands/ListStore.h"
#include "core/list/ListFile.h"
#include "core/list/UndoHistory.h"
#include "platform/EventLog.h"

namespace {

std::wstring ReloadedText(size_t count) {
    return L"名单文件已被外部修改，已重新载入 " + std::to_wstring(count) + L" 条";
}

void TellNotApplied(Model& model, Views& views) {
    LogEvent(L"名单文件被外部修改后，刚才的操作未执行");
    views.Status(ReloadedText(model.list.size()) + L" · 刚才的修改未执行，请在新名单上重新操作", true);
}

}  // namespace

bool WatchesForOutsideChanges(const Model& model) { return model.listFile.stamp.known && !model.listFile.unread; }

OutsideChange TakeInOutsideChange(Model& model, Views& views) {
    if (!WatchesForOutsideChanges(model)) return OutsideChange::None;
    // Until our own write is done the file is ours; that write checks for
    // another program's change itself before it replaces anything.
    if (model.listFile.saving) return OutsideChange::Deferred;
    // Taken before the read: a write after it makes the next glance differ.
    const FileGlance glance = GlanceAtFile(model.listPath);
    if (glance.openable && model.listFile.glance == glance) return OutsideChange::None;
    const OutsideChange change =
        TakeInListFileRead(model, views, ReadListFileIfChanged(model.listPath, model.settings.amountUnit, model.listFile.stamp));
    if (change != OutsideChange::Unreadable && change != OutsideChange::Deferred) model.listFile.glance = glance;
    return change;
}

OutsideChange TakeInListFileRead(Model& model, Views& views, ListFileRead&& read) {
    ListFileStatus& file = model.listFile;
    if (!WatchesForOutsideChanges(model)) return OutsideChange::None;
    if (model.listFile.saving) return OutsideChange::Deferred;
    // The program read or wrote the file since that look: it is out of date.
    if (read.known != file.stamp) return TakeInOutsideChange(model, views);
    const ListFileStamp& stamp = read.stamp;
    switch (read.result) {
        case ListReadResult::Unreadable:
            // A writer may hold the file for a moment; say it once, keep trying.
            if (!file.unreadableReported) {
                LogEvent(L"名单文件暂时无法读取（可能正被其他程序占用），当前名单不变，也不会覆盖它");
                views.Status(L"名单文件暂时无法读取（可能正被其他程序占用），当前名单不变，也不会覆盖它", true);
                file.unreadableReported = true;
            }
            return OutsideChange::Unreadable;
        case ListReadResult::NotAList:
            // Never on air: the list stays as it was, and the file is tried again at
            // the next save; what is typed meanwhile waits beside it, merged then.
            file.unread = true;
            file.unsavedIsWholeListOver = stamp;
            LogEvent(L"名单文件被改成了无法识别为名单的内容（已损坏或不是文本），未载入，当前名单（" +
                     std::to_wstring(model.list.size()) + L" 条）不变，也不会覆盖该文件");
            views.Status(kNotAListNote, true);
            return OutsideChange::Refused;
        case ListReadResult::Missing:
            file.unreadableReported = false;
            if (!file.stamp.exists) return OutsideChange::None;
            file.stamp = stamp;
            LogEvent(L"名单文件已被删除或移走，当前名单（" + std::to_wstring(model.list.size()) + L" 条）仍在程序中");
            views.Status(L"名单文件已被删除或移走，当前名单仍在程序中，下次修改时将重新写入", true);
            return OutsideChange::Removed;
        case ListReadResult::Loaded: break;
    }
    file.unreadableReported = false;
    if (stamp == file.stamp) return OutsideChange::None;
    if (stamp.size == 0) {
        // Not even a header: a program that truncates before it writes, or a
        // sync tool's copy half made. Taken like a deleted file: the list
        // stays, and the next change writes it again (its backup kept).
        file.stamp = stamp;
        LogEvent(L"名单文件被其他程序清空为 0 字节，当前名单（" + std::to_wstring(model.list.size()) + L" 条）仍在程序中");
        views.Status(L"名单文件已被其他程序清空（0 字节），当前名单仍在程序中，下次修改时将重新写入", true);
        return OutsideChange::Emptied;
    }
    PushSnapshot(model.undoHistory, model.list);
    file.stamp = stamp;
    model.list = std::move(read.list);
    ++file.reloads;
    model.listSaved = true;  // the list is what the file holds
    views.ListReloaded();
    LogEvent(L"名单文件被其他程序修改，已重新载入 " + std::to_wstring(model.list.size()) + L" 条（可撤销）");
    views.Status(ReloadedText(model.list.size()), true);
    return OutsideChange::Reloaded;
}

bool ReadyForListCommand(Model& model, Views& views, ListActionKind kind) {
    if (TakeInOutsideChange(model, views) != OutsideChange::Reloaded) return true;
    if (kind == ListActionKind::AddsOnly) {
        model.listFile.reloadNote = ReloadedText(model.list.size());
        return true;
    }
    TellNotApplied(model, views);
    return false;
}

bool StillTheListThatWasConfirmed(Model& model, Views& views, unsigned reloadsBefore) {
    if (!ReadyForListCommand(model, views, ListActionKind::Other)) return false;
    if (model.listFile.reloads == reloadsBefore) return true;
    TellNotApplied(model, views);
    return false;
}
