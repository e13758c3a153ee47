// What the windows show of playback: the caption moving or hidden, the play
// button's text, and the panel brought forward.
#pragma once

struct ControlPanel;

// Brings the caption and the panel in line with `paused`: a paused caption
// is hidden with its position kept, a playing one shown and moving.
void ShowPlaybackState(ControlPanel& panel);

// The play button's text: "开始播放" until the first toggle, then
// "暂停并隐藏" while playing and "继续播放" while paused.
const wchar_t* PlayButtonText(bool paused, bool everToggled);
// The play button's text for the present state.
const wchar_t* CurrentPlayButtonText(ControlPanel& panel);

// Restores a minimised panel, shows a hidden one, brings it to the front.
void ShowControlPanel(ControlPanel& panel);
