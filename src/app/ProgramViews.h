// The program's windows as the commands' views: the table and the caption
// follow the list, the status line shows outcomes, and the questions are
// message boxes owned by the control panel.
#pragma once

#include <memory>

#include "commands/Views.h"

struct AppState;

// The program's windows as one object of views; it holds nothing of its own.
std::unique_ptr<Views> MakeProgramViews(AppState& program);
