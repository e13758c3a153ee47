// The program's icon, as every window and the tray show it.
#pragma once

#include <windows.h>

// The application icon resource at the given size; shared by the system, not owned.
HICON LoadProgramIcon(HINSTANCE instance, int size);
