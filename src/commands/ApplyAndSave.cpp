/*
 * Applies the fields' settings and keeps the usable hotkeys, then saves settings and list and
 * makes one status line from the save results and the notes the list save left in the model.
 */
#include "commands/ApplyAndSave.h"

#include "commands/ListStore.h"
#include "commands/OutsideChanges.h"
#include "commands/SettingsCommands.h"

bool ApplyAndSave(Model& model, Views& views, const AppSettings& read) {
    ApplySettings(model, views, read);
    KeepUsableHotkeys(model);
    views.SettingsChanged(SettingsChange::Hotkeys);
    const bool settingsSaved = SaveSettings(model);
    // A change another program made is taken in, never saved over.
    ReadyForListCommand(model, views, ListActionKind::AddsOnly);
    SaveDonationList(model);
    // Entries the save took in from the file move every row, so the views are told of the whole
    // list and the flag is cleared.
    if (model.listFile.takenIn) {
        model.listFile.takenIn = false;
        views.ListChanged(ListSpan::Whole());
    }
    std::wstring status = settingsSaved && model.listSaved ? L"已应用并保存" : L"保存失败，请检查目录是否可写";
    if (!model.listSaved && !model.listFile.saveFailure.empty()) status = L"保存失败：" + model.listFile.saveFailure;
    if (!model.listFile.saveNote.empty()) status += L" · " + model.listFile.saveNote;
    // A note of an outside change goes first and is cleared once said, so the next status line
    // does not repeat it.
    if (!model.listFile.reloadNote.empty()) status = model.listFile.reloadNote + L" · " + status;
    model.listFile.reloadNote.clear();
    views.Status(status, true);
    return settingsSaved && model.listSaved;
}
