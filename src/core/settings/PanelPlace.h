// Where the control panel stood when the program last ended, kept in
// settings.ini, and where it opens: there again when a screen still shows it,
// else on the primary screen clear of the caption's band.
#pragma once

#include <windows.h>

#include <vector>

#include "core/screens/MonitorList.h"

struct PanelPlace {
    bool known = false;      // false until the panel was placed once and the file kept it
    RECT rect{};             // the window's normal (not maximised) rectangle, in screen pixels
    bool maximized = false;
};

// The part of `work` the caption's band leaves free: the larger of the parts
// above and below it; the whole area when the band leaves neither (a
// vertical caption) or lies outside it.
RECT AreaClearOfBand(const RECT& work, const RECT& band);

// The stored place when a screen's work area still shows enough of its title
// bar to grab it, kept inside that screen when larger; otherwise `fallback`.
RECT PanelOpeningRect(const PanelPlace& stored, const std::vector<MonitorEntry>& monitors, const RECT& fallback);
