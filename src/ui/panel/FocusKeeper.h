// A control that holds the keyboard focus and is then disabled or hidden
// (撤销 at the start of the history, 加入 N 条 after the list changed, a
// settings page's button when another page shows) would keep the focus, and
// every key the operator presses would go nowhere. Each control of the panel
// and the import window hands the focus on at that moment, to the neighbour
// its top-level window names in answer to kFocusNeighbourMessage.
#pragma once

#include <windows.h>

// Sent to the top-level window: wParam the control's id; returns the HWND that
// takes the focus (0: the window itself).
constexpr UINT kFocusNeighbourMessage = WM_APP + 43;

// Makes `control` hand the focus on when it is disabled or hidden.
void HandFocusOnWhenUnusable(HWND control);
