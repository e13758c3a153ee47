// The program as the panel's host: the exit, the end of a session, the
// hotkeys and the second start's request, which the panel hands up.
#pragma once

#include <memory>

#include "ui/panel/PanelHost.h"

struct AppState;

// The program's host for its panel; it holds nothing of its own, every call
// reaches the program.
std::unique_ptr<PanelHost> MakeProgramHost(AppState& program);
