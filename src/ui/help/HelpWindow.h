// The help window: a chapter list, the chapter's text and "关闭".
#pragma once

#include <windows.h>

#include "platform/WinHandles.h"

struct AppSettings;

constexpr wchar_t kHelpWindowClass[] = L"V2HelpWindow";

// The help window's record: where it opens and what it names, set by the
// panel that opens it, and what the open window keeps.
struct HelpWindowState {
    HWND owner = nullptr;                   // the window it opens beside, on that window's screen
    HINSTANCE instance = nullptr;           // the module its window is made in
    const AppSettings* settings = nullptr;  // the hotkeys the chapters name
    HWND window = nullptr;                  // the open help window, or nullptr
    double scale = 1.0;                     // its DPI / 96
    UniqueFont font;                        // its controls' font
};

// Control ids of the help window.
constexpr int kIdHelpChapterList = 9301;
constexpr int kIdHelpText = 9302;
constexpr int kIdHelpCloseButton = 9303;

// Opens the help window at a chapter (0-5, clamped) at the given scale, or
// switches an open one to it and brings it forward.
void ShowHelp(HelpWindowState& help, double scale, int chapter);
