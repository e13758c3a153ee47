// The caption window's rectangle on the screen: the placed layout, kept one
// column short of a full-screen window on the screen that holds it.
#pragma once

#include <windows.h>

struct Caption;

// The settings' rectangle as ShortOfFullScreen keeps it; remembers that
// screen's work area in the caption for the presents that follow.
RECT CaptionWindowRect(Caption& caption);
