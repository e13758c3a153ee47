// When the desktop compositor shows the next frame: its last vertical blank
// and refresh period, on the performance counter. DwmGetCompositionTimingInfo
// comes from dwmapi.dll in the system folder only.
#pragma once

#include <windows.h>

struct CompositorRefresh {
    LONGLONG vblankCounter = 0;  // a vertical blank, in performance-counter units
    LONGLONG periodCounter = 0;  // the refresh period, likewise
};

// False when there is no compositor timing to be had (no dwmapi.dll, the
// compositor off, or a period it does not know).
bool ReadCompositorRefresh(CompositorRefresh& refresh);
