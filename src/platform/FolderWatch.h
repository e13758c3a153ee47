// Watches one file of a folder from a thread of its own and posts a message
// to a window whenever that file is written, created, removed or renamed to
// or from, so that the window's thread can look at it. Nothing is read here:
// the window decides, by content, whether anything changed.
#pragma once

#include <windows.h>

#include <string>

#include "platform/WinHandles.h"

class FolderWatch {
public:
    FolderWatch() = default;
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;
    ~FolderWatch() { Stop(); }

    // Posts `message` (wParam kChanged) to `target` for each batch of changes
    // that names `fileName` (or when the system lost count of them), and
    // once (wParam kEnded, lParam the Windows error) when the watch ends on
    // its own: the folder went away (a removed USB stick, a network share
    // gone). False when the folder cannot be watched.
    static constexpr WPARAM kChanged = 0;
    static constexpr WPARAM kEnded = 1;
    bool Start(const std::wstring& folder, const std::wstring& fileName, HWND target, UINT message);
    void Stop();
    bool Running() const { return static_cast<bool>(thread_); }

private:
    static DWORD WINAPI Run(void* self);
    void Watch();
    void Ended() const;  // on the watch's thread, with the failure in GetLastError
    bool Names(const FILE_NOTIFY_INFORMATION* entry) const;

    std::wstring fileName_;
    HWND target_ = nullptr;
    UINT message_ = 0;
    UniqueHandle folder_;
    UniqueHandle stop_;
    UniqueHandle listening_;  // set once the first read waits for changes
    UniqueHandle thread_;
};
