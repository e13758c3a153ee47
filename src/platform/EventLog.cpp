/*
 * Appends timestamped lines to one log file through a single background thread, so LogEvent only
 * formats a line and queues it under a mutex. StartEventLog tries the given folder, then the
 * fallback one, after checking the file opens for appending. The worker swaps the whole queue out,
 * writes it with the lock released, and wakes Flush waiters after each pass. Stop lets the worker
 * write what is queued before joining, then clears the path so later lines are dropped and Flush
 * returns at once.
 */
#include "platform/EventLog.h"

#include <windows.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/LogLine.h"

namespace {

// Lines beyond this wait in no queue: a disk that stalls for minutes costs
// some lines, never memory or a blocked window.
constexpr size_t kMostQueuedBytes = 256 * 1024;

class EventLogWriter {
public:
    ~EventLogWriter() { Stop(); }

    bool Start(const std::wstring& path) {
        // Any running worker is stopped first, so only one thread ever writes the file.
        Stop();
        // On failure `path_` stays empty from Stop, so Add drops every line.
        if (!Appendable(path)) return false;
        std::lock_guard<std::mutex> lock(mutex_);
        path_ = path;
        stopping_ = false;
        worker_ = std::thread([this] { Run(); });
        return true;
    }

    void Add(std::string line) {
        std::lock_guard<std::mutex> lock(mutex_);
        // With 250 KiB queued, a 10 KiB line is dropped whole; lines are never cut.
        if (path_.empty() || queued_.size() + line.size() > kMostQueuedBytes) return;
        queued_ += line;
        wake_.notify_one();
    }

    void Flush() {
        std::unique_lock<std::mutex> lock(mutex_);
        // Also returns when no log runs, so Flush never waits on an absent worker.
        idle_.wait(lock, [this] { return path_.empty() || (queued_.empty() && !writing_); });
    }

    void Stop() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Set under the lock so Run sees it when woken.
            stopping_ = true;
            wake_.notify_one();
        }
        // Joined before the path is cleared, so lines queued before Stop are still written.
        if (worker_.joinable()) worker_.join();
        std::lock_guard<std::mutex> lock(mutex_);
        path_.clear();
        idle_.notify_all();
    }

    std::wstring path() {
        std::lock_guard<std::mutex> lock(mutex_);
        return path_;
    }

private:
    static bool Appendable(const std::wstring& path) {
        // OPEN_ALWAYS creates the file when missing; only whether it opens is kept.
        HANDLE file = CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) return false;
        CloseHandle(file);
        return true;
    }

    void Run() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
            if (!queued_.empty()) {
                std::string lines;
                // The swap empties the queue, so Add keeps queuing during the write and the byte
                // limit counts only unwritten lines.
                lines.swap(queued_);
                writing_ = true;
                // Copied because the write runs without the lock.
                const std::wstring path = path_;
                lock.unlock();
                Write(path, lines);
                lock.lock();
                writing_ = false;
            }
            idle_.notify_all();
            // The worker ends only when stopping with nothing queued, so lines added during the
            // last write still go out.
            if (stopping_ && queued_.empty()) return;
        }
    }

    // Appends; past the limit the log starts again and the old one becomes velmaro.log.1.
    static void Write(const std::wstring& path, const std::string& lines) {
        WIN32_FILE_ATTRIBUTE_DATA data{};
        if (GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) {
            const uint64_t size = (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
            if (LogNeedsNewGeneration(size, lines.size())) {
                // An existing .1 is replaced, so one older generation is kept; a failed rename
                // still lets the append go ahead.
                MoveFileExW(path.c_str(), (path + L".1").c_str(), MOVEFILE_REPLACE_EXISTING);
            }
        }
        HANDLE file = CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) return;  // a log that cannot be written changes nothing else
        DWORD written = 0;
        WriteFile(file, lines.data(), static_cast<DWORD>(lines.size()), &written, nullptr);
        CloseHandle(file);
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::thread worker_;
    std::wstring path_;
    std::string queued_;
    bool stopping_ = false;
    bool writing_ = false;
};

EventLogWriter& Writer() {
    static EventLogWriter writer;  // the process's one log, ended by StopEventLog or at process exit
    return writer;
}

}  // namespace

std::wstring LocalAppDataLogFolder() {
    wchar_t folder[MAX_PATH] = {};
    const DWORD length = GetEnvironmentVariableW(L"LOCALAPPDATA", folder, MAX_PATH);
    // Zero means the variable is unset; a length of MAX_PATH or more is the size needed for a
    // value that did not fit.
    if (length == 0 || length >= MAX_PATH) return L"";
    return std::wstring(folder) + L"\\Velmaro";
}

std::wstring StartEventLog(const std::wstring& folder, const std::wstring& fallbackFolder) {
    // Returns the path actually in use, or empty when neither folder gave a writable file.
    if (Writer().Start(folder + L"\\velmaro.log")) return Writer().path();
    if (fallbackFolder.empty()) return L"";
    // Creates only the last folder level; an existing folder fails harmlessly, and Start's open
    // decides.
    CreateDirectoryW(fallbackFolder.c_str(), nullptr);
    return Writer().Start(fallbackFolder + L"\\velmaro.log") ? Writer().path() : L"";
}

void LogEvent(const std::wstring& text) {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    const LogTime at{now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond, now.wMilliseconds};
    Writer().Add(LogLine(at, text));
}

void FlushEventLog() { Writer().Flush(); }
void StopEventLog() { Writer().Stop(); }
std::wstring EventLogPath() { return Writer().path(); }
