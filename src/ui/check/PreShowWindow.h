// The pre-show check's window: the report in a read-only text box. It opens
// at once saying that the rig is being measured, and shows the whole report
// when the measured seconds are over.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "platform/WinHandles.h"

constexpr wchar_t kPreShowWindowClass[] = L"V2PreShowCheckWindow";
constexpr int kIdPreShowText = 9401;
constexpr int kIdPreShowCloseButton = 9402;

struct PreShowWindowState {
    HWND window = nullptr;  // while open
    HWND owner = nullptr;   // the control panel
    HINSTANCE instance = nullptr;
    double scale = 1.0;
    UniqueFont font;
    // Called once the measuring time is over; returns the whole report.
    std::function<std::wstring()> finish;
    UINT measureMs = 2000;
};

// Opens the window (or, while one is open, measures again in it) showing
// `first`, then after state.measureMs what state.finish returns.
bool OpenPreShowWindow(PreShowWindowState& state, const std::wstring& first);

// The text the window shows now.
std::wstring PreShowWindowText(const PreShowWindowState& state);
