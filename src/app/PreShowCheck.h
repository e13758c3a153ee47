// "演出前检查" (the 更多 menu): proves the rig in a few seconds before an
// event. Everything it reports is measured now: the screens and the target,
// the renderer, where the frame timing comes from and the steps drawn over
// the measured seconds, each hotkey, a real test write beside the list, the
// display-awake request, the free disk space and where the log is. The
// report shows in a window of its own and goes to velmaro.log.
#pragma once

#include <windows.h>

#include <string>

#include "core/check/PreShowReport.h"

struct AppState;

// Opens the check's window; the report follows after `measureMs`.
void RunPreShowCheck(AppState& program, UINT measureMs = 2000);

// The facts as they stand, with the presents made since `sinceMs` on the caption's clock.
RigFacts GatherRigFacts(AppState& program, double sinceMs, double measuredSeconds);

// A real write beside `listPath` ("<list>.check" through its pending file),
// then removed: 0 when the folder takes it, else the Windows error.
unsigned long TryWritingBeside(const std::wstring& listPath);
