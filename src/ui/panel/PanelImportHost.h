// The control panel as the host of its import window.
#pragma once

#include <memory>

#include "ui/import/ImportHost.h"

struct ControlPanel;

std::unique_ptr<ImportHost> MakePanelImportHost(ControlPanel& panel);
