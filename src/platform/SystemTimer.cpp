/*
 * Loads four winmm timer functions once, on first use, and routes every wrapper through that
 * single record, so without the library each wrapper does nothing or returns 0.
 * TimerResolutionHold pairs one 1 ms period request with one release as a playing flag turns on
 * and off. KeepTimerResolutionWhenCovered looks up SetProcessInformation in kernel32 at run time
 * and asks the system to honour the resolution this process sets.
 */
#include "platform/SystemTimer.h"

#include "platform/SystemLibrary.h"

namespace {

struct WinmmFunctions {
    decltype(&timeBeginPeriod) beginPeriod = nullptr;
    decltype(&timeEndPeriod) endPeriod = nullptr;
    decltype(&timeSetEvent) setEvent = nullptr;
    decltype(&timeKillEvent) killEvent = nullptr;
    bool loaded = false;
};

WinmmFunctions LoadFunctions() {
    WinmmFunctions f;
    const SystemFunction table[] = {
        {"timeBeginPeriod", reinterpret_cast<void**>(&f.beginPeriod)},
        {"timeEndPeriod", reinterpret_cast<void**>(&f.endPeriod)},
        {"timeSetEvent", reinterpret_cast<void**>(&f.setEvent)},
        {"timeKillEvent", reinterpret_cast<void**>(&f.killEvent)},
    };
    std::wstring missing;
    // loaded is true only when LoadSystemFunctions reports success; the count passed is the
    // table's element count, four here.
    f.loaded = LoadSystemFunctions(L"winmm.dll", table, sizeof(table) / sizeof(table[0]), missing);
    return f;
}

const WinmmFunctions& Functions() {
    // A function-local static is initialized once, safely across threads, so winmm is looked up a
    // single time per process and every later call gets the same record.
    static const WinmmFunctions functions = LoadFunctions();
    return functions;
}

}  // namespace

bool SystemTimerAvailable() { return Functions().loaded; }

void BeginTimerPeriod(UINT milliseconds) {
    if (Functions().loaded) Functions().beginPeriod(milliseconds);
}

void EndTimerPeriod(UINT milliseconds) {
    if (Functions().loaded) Functions().endPeriod(milliseconds);
}

UINT StartPeriodicTimer(UINT milliseconds, UINT resolution, LPTIMECALLBACK callback, DWORD_PTR data) {
    if (!Functions().loaded) return 0;
    // TIME_PERIODIC makes the event repeat until StopPeriodicTimer; TIME_CALLBACK_FUNCTION marks
    // `callback` as a function to call with `data`.
    return Functions().setEvent(milliseconds, resolution, callback, data, TIME_PERIODIC | TIME_CALLBACK_FUNCTION);
}

void StopPeriodicTimer(UINT id) {
    if (Functions().loaded) Functions().killEvent(id);
}

void TimerResolutionHold::Follow(bool playing) {
    // A repeated call with the same state does nothing, which keeps begins and ends balanced:
    // Follow(true) twice makes one timeBeginPeriod(1), and one Follow(false) undoes it.
    if (playing == held_) return;
    if (playing) {
        BeginTimerPeriod(1);
    } else {
        EndTimerPeriod(1);
    }
    held_ = playing;
}

bool KeepTimerResolutionWhenCovered() {
    using SetInformation = BOOL(WINAPI*)(HANDLE, PROCESS_INFORMATION_CLASS, LPVOID, DWORD);
    const auto set = reinterpret_cast<SetInformation>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "SetProcessInformation")));
    // The export is absent on systems that cannot be asked, so false is returned without calling
    // anything.
    if (!set) return false;
    PROCESS_POWER_THROTTLING_STATE state{};
    state.Version = PROCESS_POWER_THROTTLING_CURRENT_VERSION;
    // The flag in the control mask with the state bit clear: never ignore our resolution.
    state.ControlMask = PROCESS_POWER_THROTTLING_IGNORE_TIMER_RESOLUTION;
    state.StateMask = 0;
    // True only when the system accepted the request.
    return set(GetCurrentProcess(), ProcessPowerThrottling, &state, sizeof(state)) != FALSE;
}
