/*
 * Turns the folder's change notices into at most one background read of the list file at a time,
 * on a message-only window. A notice (kFileNoticeMessage) goes to OnNotice, which sets the check
 * timer. When it fires, OnTimer asks prepare for the unit and known stamp and starts Read on a
 * thread. Read posts a Look back with kLookDoneMessage, and OnLookDone joins the thread and hands
 * the result to apply. A Look is owned first by OnTimer, then by the worker, then by the queued
 * message; Stop and Procedure delete any Look nobody else will handle. If the watch itself ends,
 * it is restarted at once and then retried every kWatchAgainMs.
 */
#include "app/ListFileWatch.h"

#include <algorithm>
#include <memory>

#include "platform/EventLog.h"
#include "platform/WindowClass.h"

namespace {

constexpr const wchar_t* kClassName = ListFileWatcher::kWindowClass;
constexpr UINT kLookDoneMessage = WM_APP + 42;  // lParam: the Look, which the window then owns
constexpr UINT_PTR kCheckTimer = 1;
constexpr UINT_PTR kSecondTimer = 2;
constexpr UINT_PTR kWatchAgainTimer = 3;

std::wstring FolderOf(const std::wstring& path) {
    const size_t separator = path.find_last_of(L"\\/");
    return separator == std::wstring::npos ? L"." : path.substr(0, separator);
}

std::wstring NameOf(const std::wstring& path) {
    const size_t separator = path.find_last_of(L"\\/");
    return separator == std::wstring::npos ? path : path.substr(separator + 1);
}

}  // namespace

struct ListFileWatcher::Look {
    HWND target = nullptr;
    std::wstring path;
    std::wstring unit;
    ListFileStamp known;
    ListFileRead read;
};

bool ListFileWatcher::Start(HINSTANCE instance, const std::wstring& listPath, Callbacks callbacks) {
    Stop();
    RegisterProgramClass(instance, {kClassName, &ListFileWatcher::Procedure});  // once per process; later calls fail harmlessly
    // Passing this as the creation parameter is what lets WindowRecord in Procedure find the
    // watcher. HWND_MESSAGE keeps the window invisible and out of broadcasts.
    window_ = CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, this);
    if (!window_) return false;
    path_ = listPath;
    callbacks_ = std::move(callbacks);
    // The one-second timer runs whether or not anything changes, for the everySecond callback.
    SetTimer(window_, kSecondTimer, 1000, nullptr);
    if (watch_.Start(FolderOf(listPath), NameOf(listPath), window_, kFileNoticeMessage)) return true;
    Stop();
    return false;
}

void ListFileWatcher::Stop() {
    watch_.Stop();  // no notice is posted after this
    // Waiting for the worker first means it has either queued its Look, which the loop below
    // deletes, or found the window gone and deleted the Look itself.
    EndLook();
    if (window_) {
        // A look that finished after the last dispatch still owns its result.
        MSG m;
        while (PeekMessageW(&m, window_, kLookDoneMessage, kLookDoneMessage, PM_REMOVE)) {
            delete reinterpret_cast<Look*>(m.lParam);
        }
        DestroyWindow(window_);
    }
    window_ = nullptr;
    waiting_ = lookAgain_ = false;
    callbacks_ = Callbacks{};
}

void ListFileWatcher::EndLook() {
    if (!reader_) return;
    // This blocks the calling thread until the read finishes. It is only reached after the look
    // has been posted, or from Stop.
    WaitForSingleObject(reader_.get(), INFINITE);
    reader_.reset();
}

// firstNotice_ is taken only at the start of a burst. Setting the same timer id again replaces the
// pending countdown, so each call restarts it.
void ListFileWatcher::CheckAfter(UINT delayMs) {
    if (!waiting_) {
        waiting_ = true;
        firstNotice_ = GetTickCount64();
    }
    SetTimer(window_, kCheckTimer, delayMs, nullptr);
}

// Each notice restarts the quiet period, but never beyond the longest wait
// counted from the first notice of the burst.
void ListFileWatcher::OnNotice() {
    if (reader_) {
        lookAgain_ = true;  // once the look under way is done
        return;
    }
    // With quiet 150 and longest 600: a first notice at 0 ms schedules 150. A notice at 500 leaves
    // 100, so the check stays at 600. A notice at 650 leaves 0, so the check is immediate.
    const ULONGLONG waited = waiting_ ? GetTickCount64() - firstNotice_ : 0;
    const ULONGLONG left = waited >= kLongestWaitMs ? 0 : kLongestWaitMs - waited;
    CheckAfter(static_cast<UINT>(std::min<ULONGLONG>(kQuietMs, left)));
}

void ListFileWatcher::OnTimer() {
    // The timer would repeat, so it is killed at once. Clearing waiting_ makes the next notice
    // start a new burst.
    KillTimer(window_, kCheckTimer);
    waiting_ = false;
    if (reader_ || !callbacks_.prepare) return;
    // While the program writes the file itself, the look is put off by another quiet period rather
    // than skipped.
    if (callbacks_.writing && callbacks_.writing()) {
        CheckAfter(kQuietMs);
        return;
    }
    auto look = std::make_unique<Look>();
    look->target = window_;
    look->path = path_;
    // When prepare declines, the unique_ptr frees the Look and no look is scheduled.
    if (!callbacks_.prepare(look->unit, look->known)) return;
    reader_.reset(CreateThread(nullptr, 0, &ListFileWatcher::Read, look.get(), 0, nullptr));
    // If the thread cannot be created, the Look is freed here and nothing retries until the next
    // notice.
    if (reader_) look.release();  // the worker posts it back to the window
}

DWORD WINAPI ListFileWatcher::Read(void* parameter) {
    auto* look = static_cast<Look*>(parameter);
    look->read = ReadListFileIfChanged(look->path, look->unit, look->known);
    // Posting fails once the window is destroyed, and then nobody else will free the Look.
    if (!PostMessageW(look->target, kLookDoneMessage, 0, reinterpret_cast<LPARAM>(look))) delete look;
    return 0;
}

void ListFileWatcher::OnLookDone(Look* done) {
    std::unique_ptr<Look> look(done);
    // The worker has finished posting, so joining it returns at once. Clearing reader_ lets the
    // next notice start a look.
    EndLook();
    // A retry asked for by apply takes the shorter kRetryMs path over a pending lookAgain_. Both
    // paths clear lookAgain_.
    const bool retry = callbacks_.apply && callbacks_.apply(std::move(look->read));
    if (retry) {
        CheckAfter(kRetryMs);
    } else if (lookAgain_) {
        CheckAfter(kQuietMs);
    }
    lookAgain_ = false;
}

void ListFileWatcher::OnWatchEnded(DWORD error) {
    watch_.Stop();
    LogEvent(L"名单文件夹的监视已中断（Windows 错误 " + std::to_wstring(error) + L"），正在重新建立");
    if (watch_.Start(FolderOf(path_), NameOf(path_), window_, kFileNoticeMessage)) {
        LogEvent(L"名单文件夹的监视已重新建立");
        CheckAfter(kQuietMs);  // what changed while nobody watched
        return;
    }
    // The operator is told once per outage. OnWatchAgain clears the flag when watching resumes.
    if (!watchLostTold_ && callbacks_.watchLost) callbacks_.watchLost(error);
    watchLostTold_ = true;
    SetTimer(window_, kWatchAgainTimer, kWatchAgainMs, nullptr);
}

void ListFileWatcher::OnWatchAgain() {
    // The timer keeps firing every kWatchAgainMs, so a failure here just waits for the next tick.
    if (!watch_.Start(FolderOf(path_), NameOf(path_), window_, kFileNoticeMessage)) return;  // the timer tries again
    KillTimer(window_, kWatchAgainTimer);
    watchLostTold_ = false;
    LogEvent(L"名单文件夹的监视已重新建立");
    CheckAfter(kQuietMs);
}

LRESULT CALLBACK ListFileWatcher::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = WindowRecord<ListFileWatcher>(window, message, lParam);
    // Messages reach the watcher only while this is still its live window. After Stop, window_ is
    // null and the messages fall through.
    if (self && self->window_ == window) {
        switch (message) {
            case kFileNoticeMessage:
                if (wParam == FolderWatch::kEnded) {
                    self->OnWatchEnded(static_cast<DWORD>(lParam));
                } else {
                    self->OnNotice();
                }
                return 0;
            case kLookDoneMessage: self->OnLookDone(reinterpret_cast<Look*>(lParam)); return 0;
            case WM_TIMER:
                if (wParam == kCheckTimer) self->OnTimer();
                if (wParam == kSecondTimer && self->callbacks_.everySecond) self->callbacks_.everySecond();
                if (wParam == kWatchAgainTimer) self->OnWatchAgain();
                return 0;
            default: break;
        }
    }
    // A Look arriving at a window the watcher no longer owns is freed here, so it does not leak.
    if (message == kLookDoneMessage) delete reinterpret_cast<Look*>(lParam);  // a window that is going away
    return DefWindowProcW(window, message, wParam, lParam);
}
