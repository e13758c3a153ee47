#include "app/AppState.h"

#include "app/ListFileWatch.h"
#include "app/ProgramHost.h"
#include "app/ProgramViews.h"
#include "ui/caption/Caption.h"
#include "ui/panel/ControlPanel.h"

AppState::AppState()
    : caption(std::make_unique<Caption>(model)),
      panel(std::make_unique<ControlPanel>(model, *caption)),
      listWatch(std::make_unique<ListFileWatcher>()) {
    panel->host = &ProgramHost();
    panel->views = &ProgramViews();
}

AppState::~AppState() = default;

AppState g_app;
