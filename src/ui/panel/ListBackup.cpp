/*
 * Panel-side entry points for restoring the list backup and exporting the list. Each builds the
 * panel's views and forwards to the same-named command that takes the model.
 */
#include "ui/panel/ListBackup.h"

#include "ui/panel/ControlPanel.h"
#include "ui/panel/ListEditing.h"
#include "commands/ListStore.h"
#include "commands/ListCommands.h"
#include "ui/FileDialogs.h"

void RestoreListBackup(ControlPanel& panel) { RestoreListBackup(panel.model, PanelViews(panel)); }

void ExportList(ControlPanel& panel) {
    FileDialogRequest request;
    // The filter is pairs of display text and pattern, each ended by an explicit NUL. The
    // literal's own terminator then closes the list.
    request.filter = L"制表符分隔文件 (*.tsv)\0*.tsv\0文本文件 (*.txt)\0*.txt\0";
    request.suggestedName = L"名单.tsv";
    request.defaultExtension = L"tsv";
    const std::wstring path = AskFileToSave(panel.window, request);
    // An empty path writes nothing.
    if (!path.empty()) ExportList(panel.model, PanelViews(panel), path);
}
