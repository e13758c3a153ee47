// The borderless, click-through caption window on the target screen.
#pragma once

#include <windows.h>

struct Caption;

constexpr wchar_t kCaptionWindowClass[] = L"VelmaroWindow";
constexpr UINT kCaptionFrameMessage = WM_APP + 2;

class CaptionRenderer;

// The renderers the window hands its frames to. The composition renderer is
// used while it works; after a failure the layered renderer shows the frames,
// for good unless the failure was a lost device (see DeviceRecovery).
void SetCaptionRenderers(Caption& caption, CaptionRenderer* composition, CaptionRenderer* layered);

// The window as the layered renderer presents it (UpdateLayeredWindow).
// False (and logged) when Windows refused the change of style.
bool SwitchCaptionToLayeredMode(HWND window);
// The window as the composition renderer presents it: no redirection
// surface, layered with a constant alpha of 255 so that it stays transparent
// to the mouse. False when the system refuses it.
bool EnterCompositionMode(Caption& caption, HWND window);

// Draws one frame with the active renderer.
void DispatchCaptionFrame(Caption& caption, HWND window);
// The size of the caption's view: as placed, whatever size the layered
// renderer gives its window.
SIZE CaptionViewSize(Caption& caption, HWND window);

LRESULT CALLBACK CaptionWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Registers VelmaroWindow with the given icon; false when registration fails.
bool RegisterCaptionWindowClass(HINSTANCE instance, HICON icon);

// Creates the hidden caption window at the settings' geometry.
HWND CreateCaptionWindow(Caption& caption, HINSTANCE instance);
