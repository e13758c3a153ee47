#include "ui/panel/PlaybackView.h"

#include <windows.h>

#include "app/AppState.h"
#include "ui/caption/CaptionMotion.h"
#include "ui/panel/ControlPanel.h"
#include "ui/panel/PanelIds.h"

namespace {

void SetPlayButtonText() {
    if (!g_app.panel->window) return;
    if (HWND button = GetDlgItem(g_app.panel->window, kIdPlayButton)) SetWindowTextW(button, CurrentPlayButtonText());
}

}  // namespace

const wchar_t* PlayButtonText(bool paused, bool everToggled) {
    if (!everToggled) return L"开始播放";
    return paused ? L"继续播放" : L"暂停并隐藏";
}

const wchar_t* CurrentPlayButtonText() { return PlayButtonText(g_app.model.paused, g_app.model.playbackEverToggled); }

void ShowPlaybackState() {
    if (g_app.model.paused) {
        PauseCaptionMotion();
    } else {
        ResumeCaptionMotion();
    }
    SetPlayButtonText();
    if (g_app.panel->panelReady) RefreshPanelIndicators();
}

void ShowControlPanel() {
    HWND panel = g_app.panel->window;
    if (!panel) return;
    if (IsIconic(panel)) {
        ShowWindow(panel, SW_RESTORE);
    } else if (!IsWindowVisible(panel)) {
        ShowWindow(panel, SW_SHOW);
    }
    SetForegroundWindow(panel);
}
