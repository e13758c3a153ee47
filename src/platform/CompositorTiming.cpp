/*
 * Reads the compositor's last vertical blank and refresh period through
 * DwmGetCompositionTimingInfo, looked up once from dwmapi.dll on the first call.
 */
#include "platform/CompositorTiming.h"

#include <dwmapi.h>

#include "platform/SystemLibrary.h"

namespace {

using TimingInfoFunction = HRESULT(WINAPI*)(HWND, DWM_TIMING_INFO*);

TimingInfoFunction LoadTimingInfo() {
    TimingInfoFunction function = nullptr;
    const SystemFunction table[] = {{"DwmGetCompositionTimingInfo", reinterpret_cast<void**>(&function)}};
    std::wstring missing;
    return LoadSystemFunctions(L"dwmapi.dll", table, 1, missing) ? function : nullptr;
}

}  // namespace

bool ReadCompositorRefresh(CompositorRefresh& refresh) {
    // A failed lookup keeps null, so every later call returns false without trying again.
    static const TimingInfoFunction timingInfo = LoadTimingInfo();
    if (!timingInfo) return false;
    DWM_TIMING_INFO info{};
    // The size must be set before the call for the structure to be accepted.
    info.cbSize = sizeof(info);
    // The window must be null: since Windows 8 the timing is the compositor's own.
    if (FAILED(timingInfo(nullptr, &info)) || info.qpcRefreshPeriod == 0) return false;
    refresh.vblankCounter = static_cast<LONGLONG>(info.qpcVBlank);
    refresh.periodCounter = static_cast<LONGLONG>(info.qpcRefreshPeriod);
    return true;
}
