// Every list command ends here, so the table, the file, the caption and the
// status line can never disagree about the list.
#include "ui/panel/ListEditing.h"

#include "commands/ListStore.h"
#include "ui/panel/ControlPanel.h"
#include "commands/ListCommands.h"

void CommitListChange(ControlPanel& panel, const std::wstring& message) { FinishListChange(panel.model, PanelViews(panel), message); }
