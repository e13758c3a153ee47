/*
 * Keeps what the windows show in step with the model's paused flag. ShowPlaybackState pauses or
 * resumes the caption's motion, relabels the play button and refreshes the indicators once the
 * panel is ready. ShowControlPanel brings the panel window forward from whichever state it is in.
 */
#include "ui/panel/PlaybackView.h"

#include <windows.h>

#include "ui/caption/CaptionMotion.h"
#include "ui/panel/ControlPanel.h"
#include "ui/panel/PanelIds.h"

namespace {

void SetPlayButtonText(ControlPanel& panel) {
    if (!panel.window) return;
    if (HWND button = GetDlgItem(panel.window, kIdPlayButton)) SetWindowTextW(button, CurrentPlayButtonText(panel));
}

}  // namespace

const wchar_t* PlayButtonText(bool paused, bool everToggled) {
    // Until playback has been toggled once, the button offers to start whatever the paused flag
    // says.
    if (!everToggled) return L"开始播放";
    return paused ? L"继续播放" : L"暂停并隐藏";
}

const wchar_t* CurrentPlayButtonText(ControlPanel& panel) { return PlayButtonText(panel.model.paused, panel.model.playbackEverToggled); }

void ShowPlaybackState(ControlPanel& panel) {
    if (panel.model.paused) {
        PauseCaptionMotion(panel.caption);
    } else {
        ResumeCaptionMotion(panel.caption);
    }
    SetPlayButtonText(panel);
    // Skipped while the panel is still being built, when its indicators are not ready to refresh.
    if (panel.panelReady) RefreshPanelIndicators(panel);
}

void ShowControlPanel(ControlPanel& panel) {
    HWND panelWindow = panel.window;
    if (!panelWindow) return;
    // A minimised window is restored, not just shown, so it comes back to its former size and
    // place.
    if (IsIconic(panelWindow)) {
        ShowWindow(panelWindow, SW_RESTORE);
    } else if (!IsWindowVisible(panelWindow)) {
        ShowWindow(panelWindow, SW_SHOW);
    }
    SetForegroundWindow(panelWindow);
}
