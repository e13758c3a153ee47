// The "更多" menu's list commands that work with other files, as the panel
// gives them: restoring the one-generation backup (undoably) and exporting
// the list for a spreadsheet (the dialog asks where; the command writes).
#pragma once

struct ControlPanel;


// "恢复上次名单备份...": the list from donations.txt.bak, after a question.
void RestoreListBackup(ControlPanel& panel);

// "导出名单...": asks where, then the export command writes the list there.
void ExportList(ControlPanel& panel);
