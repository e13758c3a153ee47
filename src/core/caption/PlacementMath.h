// Where a caption layout goes on a screen, as arithmetic on given
// rectangles, so it can be checked for any arrangement of screens.
#pragma once

#include <windows.h>

#include <vector>

#include "core/screens/MonitorList.h"
#include "core/settings/AppSettings.h"

// How close to the work area's bottom a caption counts as sitting on it.
int BottomSnapDistance(int workHeight);

struct VerticalSpan {
    int y;
    int height;
};

// A caption lower than `minimum` grows to it (never beyond the work area's
// height); one that sat on the bottom edge grows upward and stays on it.
VerticalSpan GrowToMinimumHeight(int y, int height, int minimum, const RECT& workArea);

// The layout moved from work area `from` to work area `to`: scaled in x and
// size, with y decided by the dock edge and its offset, and fitted inside `to`.
DirectionLayout MoveLayoutToScreen(const DirectionLayout& layout, const DockState& dock, const RECT& from,
                                   const RECT& to);

// The layout inside the work area: no wider or taller than it (a layout is
// never made smaller than 180 × 40), moved across, and along y held at its
// dock edge: a caption docked at the top keeps its top edge and gives up
// height at the bottom, one docked at the bottom the reverse. So a dock
// offset shrinks the caption rather than pushing it off the screen.
DirectionLayout FitLayoutInWorkArea(const DirectionLayout& layout, const DockState& dock, const RECT& workArea);

// True when the rectangle overlaps no monitor at all.
bool LiesOutsideEveryMonitor(const RECT& rect, const std::vector<MonitorEntry>& monitors);

// A layout that lies outside every monitor, brought back onto the work area
// at its dock edge; any other layout unchanged.
DirectionLayout BringLayoutOntoScreen(const DirectionLayout& layout, const DockState& dock, const RECT& workArea,
                                      const std::vector<MonitorEntry>& monitors);

// A pop-up that covers its screen's whole work area is taken for a full-screen
// window by Wine, which hands it to the window manager for good (and that
// stacks a focused slide show above it). The caption's window is kept one
// column short of that, which nobody sees on Windows either; any other
// rectangle is returned unchanged.
RECT ShortOfFullScreen(const RECT& window, const RECT& workArea);
