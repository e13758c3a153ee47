#include "ui/caption/CaptionWindow.h"

#include "model/Model.h"
#include "ui/caption/Caption.h"
#include "platform/EventLog.h"
#include "platform/LogLine.h"
#include "platform/WindowClass.h"
#include "ui/caption/CaptionLayout.h"
#include "ui/caption/CaptionFrameClock.h"
#include "ui/caption/CaptionMotion.h"
#include "ui/caption/CaptionWindowRect.h"
#include "ui/caption/Monitors.h"

namespace {

// "：HRESULT 0x887A0005" for the log, or nothing when no code is known.
std::wstring FailureText(const CaptionRenderer* renderer) {
    const long code = renderer ? renderer->failureCode() : 0;
    return code ? L"：HRESULT " + LogCode(static_cast<uint32_t>(code)) : std::wstring();
}

LRESULT OnCreate(Caption& caption, HWND window) {
    CaptionRenderers& renderers = caption.renderers;
    renderers.compositionReady = renderers.composition && renderers.composition->Initialise(window);
    if (renderers.compositionReady && !EnterCompositionMode(caption, window)) {
        // The system refused a mouse-transparent composition window: the
        // layered renderer serves the whole evening.
        renderers.composition->Release();
        renderers.compositionReady = false;
    }
    if (!renderers.compositionReady) SwitchCaptionToLayeredMode(window);
    if (renderers.layered) renderers.layered->Initialise(window);
    if (renderers.compositionReady) {
        LogEvent(L"字幕使用合成渲染器（Direct2D、DirectComposition）");
    } else {
        LogEvent(L"字幕使用分层渲染器（合成渲染器无法启动" + FailureText(renderers.composition) + L"）");
    }
    caption.lastFrameCounter = CaptionClockNow(caption);
    StartCaptionClock(caption, window);
    return 0;
}

LRESULT OnFrame(Caption& caption, HWND window, bool frameMessage) {
    CaptionClockTick(caption, window, CaptionClockNow(caption));
    if (frameMessage) caption.motion.framePending = 0;
    return 0;
}

LRESULT OnDestroy(Caption& caption, HWND window) {
    if (caption.renderers.composition && caption.renderers.compositionReady) caption.renderers.composition->Release();
    caption.renderers.compositionReady = false;
    StopCaptionClock(caption, window);
    if (caption.window == window) caption.window = nullptr;
    // Only the real exit path ends the program; any other destruction keeps it running.
    if (caption.model.exiting) PostQuitMessage(0);
    return 0;
}

LRESULT OnPaint(Caption& caption, HWND window) {
    PaintScope paint(window);
    // Whatever uncovered or showed the window: this frame presents.
    caption.pacer.Invalidate();
    PresentCaptionFrame(caption, window);
    return 0;
}

LRESULT OnRightButtonUp(Caption& caption) {
    if (HWND operatorWindow = caption.operatorWindow) {
        ShowWindow(operatorWindow, SW_SHOW);
        SetForegroundWindow(operatorWindow);
    }
    return 0;
}

}  // namespace

LRESULT CALLBACK CaptionWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* caption = WindowRecord<Caption>(window, message, lParam);  // handed over by CreateCaptionWindow
    if (!caption) return DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
        case WM_CREATE: return OnCreate(*caption, window);
        case WM_DESTROY: return OnDestroy(*caption, window);
        case WM_TIMER: return OnFrame(*caption, window, false);
        case kCaptionFrameMessage: return OnFrame(*caption, window, true);
        case WM_PAINT: return OnPaint(*caption, window);
        case WM_ERASEBKGND: return 1;
        case WM_NCHITTEST: return HTTRANSPARENT;
        case WM_RBUTTONUP: return OnRightButtonUp(*caption);
        default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

void SetCaptionRenderers(Caption& caption, CaptionRenderer* composition, CaptionRenderer* layered) {
    caption.renderers.composition = composition;
    caption.renderers.layered = layered;
}

namespace {

// One style write, checked: SetWindowLongPtrW returns the previous value,
// which may be 0, so only the error code tells a failure.
bool WriteExtendedStyle(HWND window, LONG_PTR style) {
    SetLastError(ERROR_SUCCESS);
    return SetWindowLongPtrW(window, GWL_EXSTYLE, style) != 0 || GetLastError() == ERROR_SUCCESS;
}

// The window's extended style with the layered bit cleared and set again:
// after SetLayeredWindowAttributes, UpdateLayeredWindow fails until it is,
// and the other way round the window starts its new mode afresh. False (and
// the log says why) when Windows refused either write.
bool SetLayeredStyleAfresh(HWND window, LONG_PTR withoutLayered) {
    withoutLayered &= ~static_cast<LONG_PTR>(WS_EX_LAYERED);
    const bool cleared = WriteExtendedStyle(window, withoutLayered | WS_EX_TRANSPARENT);
    const DWORD clearError = GetLastError();
    const LONG_PTR wanted = withoutLayered | WS_EX_TRANSPARENT | WS_EX_LAYERED;
    const bool set = WriteExtendedStyle(window, wanted);
    const DWORD setError = GetLastError();
    const bool holds = (GetWindowLongPtrW(window, GWL_EXSTYLE) & wanted) == wanted;
    if (cleared && set && holds) return true;
    const DWORD error = !cleared ? clearError : setError;
    LogEvent(L"字幕窗口的样式无法更改（SetWindowLongPtr，Windows 错误 " + std::to_wstring(error) + L"）");
    return false;
}

}  // namespace

bool SwitchCaptionToLayeredMode(HWND window) {
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_EXSTYLE);
    const bool switched = SetLayeredStyleAfresh(window, style & ~static_cast<LONG_PTR>(WS_EX_NOREDIRECTIONBITMAP));
    SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    if ((GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_NOREDIRECTIONBITMAP) != 0) {
        // Windows may keep a style that only creation can set: the layered frames may then not show.
        LogEvent(L"字幕窗口仍带 WS_EX_NOREDIRECTIONBITMAP 样式，分层渲染的画面可能无法显示");
        return false;
    }
    return switched;
}

bool EnterCompositionMode(Caption& caption, HWND window) {
    // Layered and transparent: clicks pass through to whatever lies beneath,
    // another program's slide show too (a window that is not layered would
    // take every click inside its rectangle). An alpha of 255 leaves the
    // composition content as it is drawn.
    if (!SetLayeredStyleAfresh(window, GetWindowLongPtrW(window, GWL_EXSTYLE) | WS_EX_NOREDIRECTIONBITMAP)) return false;
    if (!SetLayeredWindowAttributes(window, 0, 255, LWA_ALPHA)) {
        LogEvent(L"字幕窗口无法设为合成模式（SetLayeredWindowAttributes，Windows 错误 " + std::to_wstring(GetLastError()) + L"）");
        return false;
    }
    // The layered renderer may have shrunk the window to its text band.
    const RECT r = CaptionWindowRect(caption);
    SetWindowPos(window, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    return true;
}

SIZE CaptionViewSize(Caption& caption, HWND window) {
    // The layered renderer shrinks its window to the band that holds text:
    // the view is the caption as placed.
    if (!caption.renderers.compositionReady) return {caption.model.settings.width, caption.model.settings.height};
    RECT client{};
    GetClientRect(window, &client);
    return {client.right, client.bottom};
}

namespace {

// The composition renderer made again after a lost device; false when it
// cannot be had yet.
bool TryCompositionAgain(Caption& caption, HWND window, double nowMs) {
    CaptionRenderers& renderers = caption.renderers;
    if (renderers.composition->Initialise(window) && EnterCompositionMode(caption, window)) {
        renderers.compositionReady = true;
        renderers.recovery.Recovered();
        LogEvent(L"合成渲染器已重建，字幕改回合成渲染器");
        return true;
    }
    renderers.composition->Release();
    renderers.recovery.Failed(nowMs, true);
    SwitchCaptionToLayeredMode(window);
    LogEvent(L"合成渲染器重建失败" + FailureText(renderers.composition) +
             (renderers.recovery.givenUp() ? L"；一分钟内三次失败，本次运行改用分层渲染器" : L"；稍后重试，分层渲染器暂代"));
    return false;
}

}  // namespace

void DispatchCaptionFrame(Caption& caption, HWND window) {
    CaptionRenderers& renderers = caption.renderers;
    const double nowMs = CaptionCounterMs(caption, CaptionClockNow(caption));
    if (!renderers.compositionReady && renderers.composition && renderers.recovery.RetryDue(nowMs)) {
        TryCompositionAgain(caption, window, nowMs);
    }
    const SIZE view = CaptionViewSize(caption, window);
    if (view.cx < 1 || view.cy < 1) return;
    RECT client{0, 0, view.cx, view.cy};
    if (renderers.compositionReady) {
        CaptionFrame frame = ProgramCaptionFrame(caption, client.right, client.bottom, caption.layoutDirty);
        const bool shown = renderers.composition->RenderFrame(window, frame);
        KeepCaptionFrame(caption, frame, caption.layoutDirty);
        caption.motion.measuring = renderers.composition->measuring();
        if (shown) return;
        // A lost device (the renderer released itself) is made again at a
        // later frame; any other failure hands the window to the layered
        // renderer for good. Either way the layered renderer shows this frame.
        const bool lost = !renderers.composition->ready();
        renderers.composition->Release();
        renderers.compositionReady = false;
        if (lost) {
            renderers.recovery.Failed(nowMs, false);
            LogEvent(L"图形设备丢失" + FailureText(renderers.composition) +
                     (renderers.recovery.givenUp() ? L"；一分钟内三次丢失，本次运行改用分层渲染器"
                                                   : L"；分层渲染器暂代，下一帧重建合成渲染器"));
        } else {
            renderers.recovery.GiveUp();
            LogEvent(L"合成渲染器失败" + FailureText(renderers.composition) + L"；本次运行改用分层渲染器");
        }
        SwitchCaptionToLayeredMode(window);
    }
    if (!renderers.layered) return;
    CaptionFrame frame = ProgramCaptionFrame(caption, caption.model.settings.width, caption.model.settings.height, caption.stripDirty);
    renderers.layered->RenderFrame(window, frame);
    KeepCaptionFrame(caption, frame, caption.stripDirty);
    caption.motion.measuring = renderers.layered->measuring();
}

bool RegisterCaptionWindowClass(HINSTANCE instance, HICON icon) {
    return RegisterProgramClass(instance, {kCaptionWindowClass, CaptionWindowProc, icon});
}

HWND CreateCaptionWindow(Caption& caption, HINSTANCE instance) {
    // Layered and transparent with either renderer, so that it never takes a click.
    DWORD exStyle = WS_EX_NOACTIVATE | WS_EX_NOREDIRECTIONBITMAP | WS_EX_TOOLWINDOW | WS_EX_TRANSPARENT | WS_EX_LAYERED;
    if (caption.model.settings.topMost) exStyle |= WS_EX_TOPMOST;
    const RECT r = CaptionWindowRect(caption);
    return CreateWindowExW(exStyle, kCaptionWindowClass, L"Velmaro", WS_POPUP, r.left, r.top, r.right - r.left,
                           r.bottom - r.top, nullptr, nullptr, instance, &caption);
}
