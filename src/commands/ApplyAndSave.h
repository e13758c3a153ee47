// "应用并保存" (Ctrl+S): the settings as the panel's fields hold them are
// applied and saved, the hotkeys registered again, and the list saved (an
// outside change taken in first, never saved over); one status line says
// how it went.
#pragma once

#include "model/Model.h"
#include "commands/Views.h"

// True when both the settings and the list were saved.
bool ApplyAndSave(Model& model, Views& views, const AppSettings& read);
