// Start-up in its fixed order, and the release of what it made, in reverse.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "core/ResourceIds.h"

// The whole program: start-up, the message loop, shutdown. Returns 0, or 1
// when a system component it needs is missing (the operator is told).
int RunVelmaro(HINSTANCE instance, int showCommand);

// The folder part of a module path, without the separator; "." when the
// path holds neither "\" nor "/".
std::wstring ProgramFolderFromModulePath(std::wstring_view modulePath);

// Steps of the start-up, in the order RunVelmaro calls them.
void StartPlatform(HINSTANCE instance);  // counter, timer resolution, DPI, common controls
void FindProgramFiles();                 // programFolder, listPath, settingsPath
void LoadStartupData();                  // monitors, default settings, settings.ini, donations.txt
void RegisterWindowClasses();                // with the common control classes first
void InitialiseCommonControls();
void CreateMainWindows();                // both of the next two
void CreatePanelWindow();                // control panel, its icons, the start-up note
void CreateCaptionWindowAndFont();       // caption window with its renderer, caption font
void WriteListChangesInBackground();     // list changes saved on a worker thread
void WatchListFile();                    // another program's writes to donations.txt show up
void TellHeldHotkeys();                  // the status line names hotkeys another program holds
std::wstring StartupNote();              // what start-up has to say of the list file, or empty
void ShowMainWindows(int showCommand);   // both of the next two
void ShowPanelWindow(int showCommand);
void ShowCaptionWindow();                // shown while playing, hidden while paused
void ShutdownPlatform();


