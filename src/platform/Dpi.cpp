/*
 * Looks up the newer DPI functions by name at run time, falling back to older calls or to 0 when
 * they are absent, and converts 96-dpi sizes to pixels.
 */
#include "platform/Dpi.h"

#include "platform/SystemLibrary.h"
#include "platform/WinHandles.h"

#include <string>

namespace {

template <typename Function>
Function User32Function(const char* name) {
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    // No user32 handle gives null, the same as a missing function.
    if (!user32) return nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(user32, name)));
}

}  // namespace

UINT WindowDpi(HWND window) {
    if (!window) return 0;
    using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
    // Looked up once per process; a null result means every call returns 0.
    static const auto getDpiForWindow = User32Function<GetDpiForWindowFn>("GetDpiForWindow");
    return getDpiForWindow ? getDpiForWindow(window) : 0;
}

UINT MonitorDpi(HMONITOR monitor) {
    using GetDpiForMonitorFn = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
    static const GetDpiForMonitorFn getDpi = [] {
        GetDpiForMonitorFn function = nullptr;
        const SystemFunction table[] = {{"GetDpiForMonitor", reinterpret_cast<void**>(&function)}};
        std::wstring missing;
        return LoadSystemFunctions(L"shcore.dll", table, 1, missing) ? function : nullptr;
    }();
    UINT x = 0;
    UINT y = 0;
    constexpr int kEffectiveDpi = 0;  // MDT_EFFECTIVE_DPI
    if (!getDpi || !monitor || FAILED(getDpi(monitor, kEffectiveDpi, &x, &y))) return 0;
    return x;
}

UINT SystemDpi() {
    UINT dpi = 96;
    {
        WindowDC screen(nullptr);
        // 96 stays when no screen DC can be had; GetDpiForSystem, when present, overrides this
        // reading.
        if (screen) dpi = static_cast<UINT>(GetDeviceCaps(screen.get(), LOGPIXELSX));
    }
    using GetDpiForSystemFn = UINT(WINAPI*)();
    if (const auto getDpiForSystem = User32Function<GetDpiForSystemFn>("GetDpiForSystem")) {
        dpi = getDpiForSystem();
    }
    return dpi;
}

void MakeProcessDpiAware() {
    using SetContextFn = BOOL(WINAPI*)(HANDLE);
    if (const auto setContext = User32Function<SetContextFn>("SetProcessDpiAwarenessContext")) {
        // DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2
        setContext(reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-4)));
    } else {
        // Without the V2 context only the older system-wide awareness is asked for.
        SetProcessDPIAware();
    }
}

double DpiScaleFromDpi(UINT dpi) {
    // Examples: 144 dpi gives 1.5; 72 dpi gives 0.75, raised to 1.0.
    const double scale = dpi / 96.0;
    return scale < 1.0 ? 1.0 : scale;
}

// Examples: 10 at 1.25 gives 12.5 + 0.5 = 13; -10 at 1.25 gives -12.0, truncated to -12.
int ScaleLogical(int value, double dpiScale) { return static_cast<int>(value * dpiScale + 0.5); }
