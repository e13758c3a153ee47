// Keeps the displays and the machine awake while the caption plays. Windows
// turns every display off (the projector too) after the power plan's
// timeout when nobody touches the laptop, and may lock or sleep: a still
// slide or a break between decks is exactly that. A presentation program
// asks Windows not to, with a power request whose reason `powercfg
// /requests` shows, or, where that cannot be made, with the thread's
// execution state. A screen saver is not stopped by either.
#pragma once

#include <windows.h>

#include <string>

// The system calls behind the request; a test replaces them to see what is asked.
struct PowerCalls {
    HANDLE(WINAPI* createRequest)(REASON_CONTEXT* context);
    BOOL(WINAPI* setRequest)(HANDLE request, POWER_REQUEST_TYPE type);
    BOOL(WINAPI* clearRequest)(HANDLE request, POWER_REQUEST_TYPE type);
    EXECUTION_STATE(WINAPI* setThreadExecutionState)(EXECUTION_STATE state);
};
// Kernel32's functions (looked up at run time; missing ones stay null).
PowerCalls SystemPowerCalls();

class DisplayAwake {
public:
    enum class Method { None, PowerRequest, ExecutionState };

    explicit DisplayAwake(PowerCalls calls = SystemPowerCalls()) : calls_(calls) {}
    ~DisplayAwake();
    DisplayAwake(const DisplayAwake&) = delete;
    DisplayAwake& operator=(const DisplayAwake&) = delete;

    // Held while `playing`, released otherwise; asks the system only on a change.
    void Follow(bool playing);
    void Release() { Follow(false); }

    bool Held() const { return method_ != Method::None; }
    Method HeldBy() const { return method_; }
    // Why the power request could not be used (empty when it was, or never tried).
    const std::wstring& Fallback() const { return fallback_; }

private:
    bool HoldByPowerRequest();
    bool HoldByExecutionState();

    PowerCalls calls_;
    HANDLE request_ = nullptr;  // made once, closed at the end
    Method method_ = Method::None;
    std::wstring fallback_;
    bool failureLogged_ = false;  // a failure is logged once, not at every play
};
