/*
 * Loads the application icon resource at a requested square size.
 */
#include "ui/ProgramIcon.h"

#include "core/ResourceIds.h"

HICON LoadProgramIcon(HINSTANCE instance, int size) {
    return static_cast<HICON>(
        LoadImageW(instance, MAKEINTRESOURCEW(kApplicationIconId), IMAGE_ICON, size, size, LR_SHARED));
}
