#include "ui/caption/CaptionWindowRect.h"

#include "core/caption/PlacementMath.h"
#include "model/Model.h"
#include "ui/caption/Caption.h"

RECT CaptionWindowRect(Caption& caption) {
    const AppSettings& s = caption.model.settings;
    const RECT placed{s.x, s.y, s.x + s.width, s.y + s.height};
    // The screen the window system counts the window on: the one holding most of it.
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (GetMonitorInfoW(MonitorFromRect(&placed, MONITOR_DEFAULTTOPRIMARY), &info)) {
        caption.screenWorkArea = info.rcWork;
    }
    return ShortOfFullScreen(placed, caption.screenWorkArea);
}
