// Writes the list file on a worker thread, so that a long list never holds
// up the window thread: the list to write is a copy that shares the list's
// chunks, and the write keeps every step of WriteDonationListFileOver
// (pending file, flush, backup, rename, the check for outside changes).
// One write runs at a time; the owner decides what to write next.
#pragma once

#include <windows.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "core/list/DonationList.h"
#include "core/list/ListFile.h"

// What one write did.
struct ListSaveOutcome {
    ListWriteResult result = ListWriteResult::Failed;
    ListFileStamp stamp;     // what the file holds now (as given when nothing was written)
    BackupRefresh backup = BackupRefresh::Unchanged;
    DWORD error = 0;         // of the step that failed, when one did
};

class ListSaver {
public:
    // `finished` is called on the worker thread each time a write ends; the
    // owner then collects the outcome on its own thread with TakeIfDone.
    explicit ListSaver(std::function<void()> finished, const ListFileOps& ops = PlatformListFileOps());
    ~ListSaver();  // waits for a running write
    ListSaver(const ListSaver&) = delete;
    ListSaver& operator=(const ListSaver&) = delete;

    // Starts writing `list` over the file `expected` describes; false while
    // another write runs (nothing is started then).
    bool Start(DonationList list, std::wstring path, ListFileStamp expected);
    // The outcome of a finished write, once; nothing while it runs or when none ran.
    std::optional<ListSaveOutcome> TakeIfDone();
    // Waits for a running write and returns its outcome; nothing when none ran.
    std::optional<ListSaveOutcome> Wait();

private:
    void Run();

    std::function<void()> finished_;
    ListFileOps ops_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool busy_ = false;      // a write was started and its outcome not yet taken
    bool pending_ = false;   // a write waits for the worker
    bool stopping_ = false;
    DonationList list_;      // what the running write writes; dropped on the owner's thread
    std::wstring path_;
    ListFileStamp expected_;
    std::optional<ListSaveOutcome> outcome_;
    std::thread worker_;
};
