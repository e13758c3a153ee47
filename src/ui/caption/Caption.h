// The caption as one object: its window, its clock and motion, its renderers
// and the font they draw with. The program's object owns one.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>

#include "core/caption/DeviceRecovery.h"
#include "core/caption/FramePacing.h"
#include "core/caption/PresentTrace.h"
#include "ui/caption/CaptionMotion.h"
#include "ui/caption/LayeredRenderer.h"
#include "platform/WinHandles.h"

class CaptionSource;
class CompositionCaptionRenderer;
class VBlankWatch;
struct Model;

// The renderers the window hands its frames to (not owned: the caption's
// own two, or whatever a test sets).
struct CaptionRenderers {
    CaptionRenderer* composition = nullptr;
    CaptionRenderer* layered = nullptr;
    bool compositionReady = false;
    DeviceRecovery recovery;  // after a lost device, when the composition renderer is made again
};

struct Caption {
    explicit Caption(Model& model);
    ~Caption();
    Caption(const Caption&) = delete;
    Caption& operator=(const Caption&) = delete;

    Model& model;           // what it shows: the list, the settings, whether it plays
    HWND window = nullptr;  // destroyed by the exit path or by the tests that made it
    // The window the operator works in (the control panel, not owned): the
    // caption's font follows its DPI, and a right click on the caption
    // brings it forward.
    HWND operatorWindow = nullptr;
    CaptionMotion motion;
    std::unique_ptr<CompositionCaptionRenderer> composition;  // preferred; the layered one when it cannot run
    LayeredCaptionRenderer layered;
    CaptionRenderers renderers;
    // What the caption has to redo before its next frame: the text format,
    // the composition renderer's layout, the layered renderer's strip.
    bool formatDirty = true;
    bool layoutDirty = true;
    bool stripDirty = true;
    // The work area of the screen the window was last placed on; its window
    // and every present are kept short of covering it (CaptionWindowRect).
    RECT screenWorkArea{};
    LONGLONG counterFrequency = 0;  // the performance counter's ticks a second
    LONGLONG lastFrameCounter = 0;  // the counter reading the motion last stepped to
    std::unique_ptr<CaptionSource> source;  // the model as the renderers read it, made at the first frame
    FramePacer pacer;                 // when the clock's frames present
    PresentTrace presents;            // the last presents while playing, for the pre-show check
    unsigned long presentedFrames = 0;  // frames handed to a renderer by the clock
    // Tests and the benchmark drive the real window on a clock and a screen
    // of their own; empty: the performance counter and the target screen.
    std::function<LONGLONG()> clock;
    std::function<RefreshGrid(double nowMs)> refreshGrid;
    // Or only the readings the grid is chosen from (ms on the frame clock;
    // false: nothing to be read): the target screen's own vertical blanks,
    // and the compositor's clock, which follows the primary screen.
    std::function<bool(RefreshGrid&)> targetVBlanks;
    std::function<bool(RefreshGrid&)> compositorClock;
    std::unique_ptr<VBlankWatch> vblanks;  // the target screen's blanks, made at the first playing frame
    RefreshSource refreshSource = RefreshSource::TargetRate;  // where the last grid came from
    UniqueFont font;
};
