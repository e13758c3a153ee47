/*
 * Holds off display and system sleep while playback runs, preferring a power request and falling
 * back to the thread's execution state. The request handle is made on first use and kept, so later
 * plays only set and clear its request types. `method_` records which way the hold was taken, so a
 * release undoes that same way; the destructor releases and then closes the handle.
 */
#include "platform/DisplayAwake.h"

#include "platform/EventLog.h"

namespace {

template <typename Function>
Function Kernel32Function(const char* name) {
    // kernel32.dll is loaded in every process, so nothing is loaded here; a name the system lacks
    // gives null.
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), name)));
}

std::wstring ErrorText(DWORD error) { return L"（Windows 错误 " + std::to_wstring(error) + L"）"; }

// What `powercfg /requests` shows beside the program's name.
wchar_t kReason[] = L"Velmaro 正在播放捐款名单字幕";

}  // namespace

PowerCalls SystemPowerCalls() {
    PowerCalls calls{};
    calls.createRequest = Kernel32Function<decltype(calls.createRequest)>("PowerCreateRequest");
    calls.setRequest = Kernel32Function<decltype(calls.setRequest)>("PowerSetRequest");
    calls.clearRequest = Kernel32Function<decltype(calls.clearRequest)>("PowerClearRequest");
    calls.setThreadExecutionState = &SetThreadExecutionState;
    return calls;
}

DisplayAwake::~DisplayAwake() {
    Release();
    if (request_) CloseHandle(request_);
}

void DisplayAwake::Follow(bool playing) {
    // When both ways failed, `method_` stayed None, so the next Follow(true) tries again without
    // repeating the log line.
    if (playing == Held()) return;
    if (!playing) {
        if (method_ == Method::PowerRequest) {
            // Both types set by HoldByPowerRequest are cleared.
            calls_.clearRequest(request_, PowerRequestDisplayRequired);
            calls_.clearRequest(request_, PowerRequestSystemRequired);
        } else if (calls_.setThreadExecutionState) {
            // ES_CONTINUOUS alone ends the continuous flags set earlier on this thread.
            calls_.setThreadExecutionState(ES_CONTINUOUS);
        }
        method_ = Method::None;
        return;
    }
    if (HoldByPowerRequest()) {
        method_ = Method::PowerRequest;
    } else if (HoldByExecutionState()) {
        method_ = Method::ExecutionState;
    } else if (!failureLogged_) {
        LogEvent(L"无法请求 Windows 保持屏幕常亮" + ErrorText(GetLastError()) + L"：播放期间显示器可能按电源计划关闭");
        failureLogged_ = true;
    }
}

bool DisplayAwake::HoldByPowerRequest() {
    if (!calls_.createRequest || !calls_.setRequest || !calls_.clearRequest) {
        fallback_ = L"系统没有电源请求功能";
        return false;
    }
    if (!request_) {
        REASON_CONTEXT reason{};
        reason.Version = POWER_REQUEST_CONTEXT_VERSION;
        reason.Flags = POWER_REQUEST_CONTEXT_SIMPLE_STRING;
        reason.Reason.SimpleReasonString = kReason;
        HANDLE made = calls_.createRequest(&reason);
        // Failure may come back as INVALID_HANDLE_VALUE or null; both are refused.
        if (made == INVALID_HANDLE_VALUE || !made) {
            fallback_ = L"电源请求无法创建" + ErrorText(GetLastError());
            if (!failureLogged_) LogEvent(L"屏幕常亮：" + fallback_ + L"，改用线程执行状态");
            failureLogged_ = true;
            return false;
        }
        // Kept only when valid, so a failed creation is retried at the next play.
        request_ = made;
    }
    if (!calls_.setRequest(request_, PowerRequestDisplayRequired)) {
        fallback_ = L"电源请求被拒绝" + ErrorText(GetLastError());
        if (!failureLogged_) LogEvent(L"屏幕常亮：" + fallback_ + L"，改用线程执行状态");
        failureLogged_ = true;
        return false;
    }
    // Without the system request a laptop on battery may still go to sleep.
    calls_.setRequest(request_, PowerRequestSystemRequired);
    // Cleared so Fallback() reads empty once the request works.
    fallback_.clear();
    return true;
}

bool DisplayAwake::HoldByExecutionState() {
    if (!calls_.setThreadExecutionState) return false;
    // Kept on this (the window) thread until it is cleared with ES_CONTINUOUS alone.
    return calls_.setThreadExecutionState(ES_CONTINUOUS | ES_DISPLAY_REQUIRED | ES_SYSTEM_REQUIRED) != 0;
}
