// The program as the panel's host: the exit, the end of a session, the
// hotkeys and the second start's request, which the panel hands up.
#pragma once

#include "ui/panel/PanelHost.h"

// The one host; it holds nothing of its own, every call reaches the program.
PanelHost& ProgramHost();
