#include "commands/ApplyAndSave.h"

#include "commands/ListStore.h"
#include "commands/OutsideChanges.h"
#include "commands/SettingsCommands.h"

bool ApplyAndSave(AppState& app, Views& views, const AppSettings& read) {
    ApplySettings(app, views, read);
    KeepUsableHotkeys(app);
    views.SettingsChanged(SettingsChange::Hotkeys);
    const bool settingsSaved = SaveSettings(app);
    // A change another program made is taken in, never saved over.
    ReadyForListCommand(app, views, ListActionKind::AddsOnly);
    SaveDonationList(app);
    if (app.listFile.takenIn) {
        app.listFile.takenIn = false;
        views.ListChanged();
    }
    std::wstring status = settingsSaved && app.listSaved ? L"已应用并保存" : L"保存失败，请检查目录是否可写";
    if (!app.listSaved && !app.listFile.saveFailure.empty()) status = L"保存失败：" + app.listFile.saveFailure;
    if (!app.listFile.saveNote.empty()) status += L" · " + app.listFile.saveNote;
    if (!app.listFile.reloadNote.empty()) status = app.listFile.reloadNote + L" · " + status;
    app.listFile.reloadNote.clear();
    views.Status(status, true);
    return settingsSaved && app.listSaved;
}
