// Every list command ends here, so the table, the file, the caption and the
// status line can never disagree about the list.
#include "ui/panel/ListEditing.h"

#include "app/AppState.h"
#include "commands/ListStore.h"
#include "ui/panel/ControlPanel.h"
#include "commands/ListCommands.h"

void CommitListChange(const std::wstring& message) { FinishListChange(g_app.model, PanelViews(), message); }
