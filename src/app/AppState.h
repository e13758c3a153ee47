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
struct PanelHost;
struct Views;
class ListFileWatcher;
class DisplayAwake;
class TimerResolutionHold;
struct PreShowWindowState;

struct AppState {
    AppState();
    ~AppState();
    AppState(const AppState&) = delete;
    AppState& operator=(const AppState&) = delete;

    Model model;  // what the program knows, apart from its windows; outlives them
    std::unique_ptr<PanelHost> host;  // the program as its panel's host
    std::unique_ptr<Views> views;     // the program's windows as its commands' views

    // Always there; their windows exist from start-up to the exit.
    std::unique_ptr<Caption> caption;
    std::unique_ptr<ControlPanel> panel;  // made after the caption it drives, destroyed before it

    HINSTANCE instance = nullptr;

    std::unique_ptr<ListFileWatcher> listWatch;  // another program's writes to the list file
    std::unique_ptr<DisplayAwake> displayAwake;  // held while the caption plays
    std::unique_ptr<TimerResolutionHold> timerResolution;  // 1 ms while the caption plays
    std::unique_ptr<PreShowWindowState> preShow;  // the pre-show check's window while open


    int registeredHotkeyCount = 0;  // how many of the four global hotkeys are ours
    UniqueAccelerators accelerators;
};

extern AppState g_app;
