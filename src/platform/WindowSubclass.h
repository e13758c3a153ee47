// Window procedures put in front of a control's own, as SetWindowSubclass
// does, but found through the control's GWLP_USERDATA rather than a window
// property: comctl32 looks its record up by property on every message, and
// under Wine each lookup is a round trip to the server (a tenth of a
// millisecond per message to a control, paid by every paint and refill).
// The controls given one leave GWLP_USERDATA to their owner, as the system's
// controls do.
#pragma once

#include <windows.h>

// A procedure in the chain: as SUBCLASSPROC. It passes a message on with
// CallNextWindowProc.
using WindowSubclassProc = LRESULT(CALLBACK*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                              DWORD_PTR data);

// Puts `procedure` in front of the window's current procedure (the newest
// runs first). False when the window's GWLP_USERDATA holds something else,
// or when that procedure with that id is already there. The chain goes with
// the window: after WM_NCDESTROY has passed through it, the window's own
// procedure is put back and the record freed.
bool AddWindowSubclass(HWND window, WindowSubclassProc procedure, UINT_PTR id, DWORD_PTR data = 0);

// From inside a chained procedure: the next one, or the window's own.
LRESULT CallNextWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
