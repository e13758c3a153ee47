/*
 * Saves the settings and the list before exit; while the list stays unsaved it asks again and
 * again, and each answer retries, writes a copy elsewhere, exits anyway or stays. At session end
 * nothing is asked: a list still unsaved is written whole to a fallback file beside the list, else
 * under the local application data folder, and the next start names whichever exists. Every copy
 * goes through a flushed pending file that then replaces its target.
 */
#include "commands/ExitCommands.h"

#include <shlobj.h>

#include "commands/ListStore.h"
#include "commands/SettingsCommands.h"
#include "core/list/ListFile.h"
#include "platform/FileIo.h"

namespace {

constexpr wchar_t kFallbackName[] = L"donations-unsaved.txt";

// Everything before the last backslash or slash, so "C:\a\donations.txt" gives "C:\a"; "." when
// there is neither.
std::wstring FolderOf(const std::wstring& path) {
    const size_t separator = path.find_last_of(L"\\/");
    return separator == std::wstring::npos ? L"." : path.substr(0, separator);
}

// The failure the last save recorded, else a general reason naming read-only or held files.
std::wstring WhyTheListIsNotSaved(const Model& model) {
    if (!model.listFile.saveFailure.empty()) return model.listFile.saveFailure;
    return L"名单文件无法写入（文件或所在目录可能是只读的，或正被其他程序占用）";
}

// The list is not in its file but safe beside it: the next start takes it in.
bool SavedWhileUnread(const Model& model) {
    return (model.listFile.unread || model.listFile.waitingForFile) && model.listFile.unsavedCopyWritten;
}

// Saves both files; entries the save took in from the file are shown.
// Returns whether the settings were saved.
bool SaveBoth(Model& model, Views& views) {
    const bool settingsSaved = SaveSettings(model);
    SaveDonationList(model);
    if (model.listFile.takenIn) {
        model.listFile.takenIn = false;
        views.ListChanged(ListSpan::Whole());
    }
    return settingsSaved;
}

}  // namespace

std::wstring UnsavedListQuestion(const std::wstring& reason, bool settingsSaved, bool keptBeside) {
    // The dialog's heading already says "名单尚未保存": the text starts with why.
    std::wstring text = reason + (keptBeside ? L"。\n\n现在退出，名单仍保存在 donations.txt.unsaved 中，下次启动时自动载入。"
                                              L"也可以关闭占用名单文件的程序后重试保存。"
                                            : L"。\n\n现在退出，最近的修改将会丢失。可以重试保存，或把名单另存到其他位置。");
    if (!settingsSaved) text += L"\n\n设置也未能保存（这不影响退出）。";
    return text;
}

bool WriteListCopy(const DonationList& list, const std::wstring& path) {
    // A read-only target is refused before anything is written, so no pending file is made for it.
    if (IsReadOnlyFile(path)) return false;
    const std::wstring pending = path + L".pending";
    // The target is replaced only after the pending file was written and flushed; a failed write
    // never reaches the replace.
    return WriteFlushedFile(pending, SerializeDonationList(list)) && ReplaceWithPending(pending, path);
}

bool SaveBeforeExit(Model& model, Views& views) {
    bool settingsSaved = SaveBoth(model, views);
    std::wstring reason = WhyTheListIsNotSaved(model);
    // Each pass either returns or updates the reason shown in the next question.
    while (!model.listSaved) {
        switch (views.AskAboutUnsavedList(UnsavedListQuestion(reason, settingsSaved, SavedWhileUnread(model)))) {
            case ExitChoice::RetrySave:
                settingsSaved = SaveBoth(model, views);
                reason = WhyTheListIsNotSaved(model);
                break;
            case ExitChoice::SaveElsewhere: {
                const std::wstring path = views.AskWhereToSaveList();
                // An empty path asks the question again.
                if (path.empty()) break;
                // A copy written elsewhere lets the exit go on although the list file itself stays
                // unsaved.
                if (WriteListCopy(model.list, path)) return true;
                reason = L"另存到 " + path + L" 也未成功，请换一个位置";
                break;
            }
            case ExitChoice::ExitAnyway: return true;
            case ExitChoice::StayOpen: return false;
        }
    }
    return true;
}

std::wstring SessionFallbackBeside(const std::wstring& listPath) { return FolderOf(listPath) + L"\\" + kFallbackName; }

std::wstring SessionFallbackInAppData() {
    wchar_t folder[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, folder))) return {};
    return std::wstring(folder) + L"\\Velmaro\\" + kFallbackName;
}

void SaveForSessionEnd(Model& model) {
    SaveSettings(model);
    SaveDonationList(model);
    // Nothing more when the list is saved or already waits in its unsaved copy, which the next
    // start takes in.
    if (model.listSaved || SavedWhileUnread(model)) return;
    // The whole list, in its own format, where the next start will find it.
    if (WriteListCopy(model.list, SessionFallbackBeside(model.listPath))) return;
    const std::wstring appData = SessionFallbackInAppData();
    if (appData.empty()) return;
    // The result is not checked: a folder that already exists is fine, and any other failure shows
    // in the write below.
    CreateDirectoryW(FolderOf(appData).c_str(), nullptr);
    WriteListCopy(model.list, appData);
}

std::wstring SessionFallbackNote(const std::wstring& listPath) {
    // Beside the list first, then in application data; an empty path from a failed folder lookup
    // is passed over.
    for (const std::wstring& path : {SessionFallbackBeside(listPath), SessionFallbackInAppData()}) {
        if (!path.empty() && FileExists(path)) {
            return L"上次 Windows 关机时名单未能保存到名单文件，完整名单已另存在 " + path;
        }
    }
    return {};
}
