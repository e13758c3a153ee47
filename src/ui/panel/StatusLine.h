// The status line of the control panel: outcomes, refusals and hints.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

struct ControlPanel;

// "  HH:MM:SS" of the given local time.
std::wstring StatusTimeSuffix(const SYSTEMTIME& localTime);

// Sets the panel's statusText (with the time of day appended when asked) and
// shows it in the status line. Before the panel exists it does nothing.
void SetStatusText(ControlPanel& panel, const std::wstring& text, bool withTime);

// The text shortened to `width` pixels by an ellipsis in its middle, keeping
// at least the last `keepTail` characters (the time) whenever any text fits.
std::wstring FitStatusText(const std::wstring& text, int width, size_t keepTail,
                           const std::function<int(const std::wstring&)>& measure);

// How the status line shows a text: on one line in the panel's font when it
// fits, else on two lines in the strip's small font, broken after a
// separator where one lies in the second half of what fits; a second line
// that still does not fit is shortened by FitStatusText.
struct StatusLines {
    std::vector<std::wstring> lines;
    bool small = false;
};
StatusLines LayOutStatusText(const std::wstring& text, int width, size_t keepTail,
                             const std::function<int(const std::wstring&)>& measureRegular,
                             const std::function<int(const std::wstring&)>& measureSmall);

// Makes the status line draw itself as LayOutStatusText lays it out.
void AttachStatusLinePainter(HWND statusLine);
