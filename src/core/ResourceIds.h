// Ids of the program's resources, shared by the resource script and the code.
#pragma once

#define VELMARO_APPLICATION_ICON 101

#ifndef RC_INVOKED
constexpr int kApplicationIconId = VELMARO_APPLICATION_ICON;  // the windows' and the tray's icon
#endif
