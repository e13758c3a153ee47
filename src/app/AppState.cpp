/*
 * Builds the program's one global object. Members are made in their declared order, so the host
 * and views exist before the caption, and the caption before the panel that is given it. The panel
 * is destroyed before the caption, in reverse order.
 */
#include "app/AppState.h"

#include "app/ListFileWatch.h"
#include "platform/DisplayAwake.h"
#include "platform/SystemTimer.h"
#include "ui/check/PreShowWindow.h"
#include "app/ProgramHost.h"
#include "app/ProgramViews.h"
#include "ui/caption/Caption.h"
#include "ui/panel/ControlPanel.h"

AppState::AppState()
    : host(MakeProgramHost(*this)),
      views(MakeProgramViews(*this)),
      caption(std::make_unique<Caption>(model)),
      panel(std::make_unique<ControlPanel>(model, *caption)),
      listWatch(std::make_unique<ListFileWatcher>()),
      displayAwake(std::make_unique<DisplayAwake>()),
      timerResolution(std::make_unique<TimerResolutionHold>()),
      preShow(std::make_unique<PreShowWindowState>()) {
    // The panel is made before the host and views can be passed to it, so it gets them here. Both
    // are declared earlier, so they outlive it.
    panel->host = host.get();
    panel->views = views.get();
}

AppState::~AppState() = default;

AppState g_app;
