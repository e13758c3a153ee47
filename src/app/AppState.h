// The program as one object: its model (what it knows, apart from any window)
// and the objects that own the windows and everything they draw with, the
// control panel and the caption, with the tray icon, the hotkeys and the
// list file's watcher. Used on the user-interface thread only; the motion
// timer thread reads the model's `paused` and the caption's pending-frame
// flag alone.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <memory>

#include "model/Model.h"
#include "platform/WinHandles.h"

struct Caption;
struct ControlPanel;
class ListFileWatcher;

struct AppState {
    AppState();
    ~AppState();
    AppState(const AppState&) = delete;
    AppState& operator=(const AppState&) = delete;

    Model model;  // what the program knows, apart from its windows; outlives them

    // Always there; their windows exist from start-up to the exit.
    std::unique_ptr<ControlPanel> panel;
    std::unique_ptr<Caption> caption;

    HINSTANCE instance = nullptr;
    LONGLONG counterFrequency = 0;
    LONGLONG lastFrameCounter = 0;
    double dpiScale = 1.0;

    std::unique_ptr<ListFileWatcher> listWatch;  // another program's writes to the list file

    HWND helpWindow = nullptr;
    HWND importWindow = nullptr;
    HWND cellEditor = nullptr;
    size_t editedListIndex = 0;
    int editedColumn = 1;
    bool commitGuard = false;

    int registeredHotkeyCount = 0;  // how many of the four global hotkeys are ours
    UniqueAccelerators accelerators;
    NOTIFYICONDATAW notifyIcon{};
};

extern AppState g_app;
