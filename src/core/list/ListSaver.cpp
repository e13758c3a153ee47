#include "core/list/ListSaver.h"

#include <utility>

ListSaver::ListSaver(std::function<void()> finished, const ListFileOps& ops)
    : finished_(std::move(finished)), ops_(ops), worker_([this] { Run(); }) {}

ListSaver::~ListSaver() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    worker_.join();  // a write under way is finished first
}

bool ListSaver::Start(DonationList list, std::wstring path, ListFileStamp expected) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (busy_) return false;
        busy_ = pending_ = true;
        list_ = std::move(list);
        path_ = std::move(path);
        expected_ = expected;
        outcome_.reset();
    }
    changed_.notify_all();
    return true;
}

std::optional<ListSaveOutcome> ListSaver::TakeIfDone() {
    DonationList written;  // released here, on the owner's thread, after the lock
    std::lock_guard<std::mutex> lock(mutex_);
    if (!busy_ || !outcome_) return std::nullopt;
    busy_ = false;
    written = std::move(list_);
    list_ = DonationList{};
    return std::exchange(outcome_, std::nullopt);
}

std::optional<ListSaveOutcome> ListSaver::Wait() {
    {
        std::unique_lock<std::mutex> lock(mutex_);
        if (!busy_) return std::nullopt;
        changed_.wait(lock, [this] { return outcome_.has_value(); });
    }
    return TakeIfDone();
}

void ListSaver::Run() {
    // The window thread comes first: a write may take a while, a frame may not.
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL);
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return pending_ || stopping_; });
        if (!pending_) return;
        pending_ = false;
        // The list's chunks are only read here; the owner copies a chunk
        // before it changes one this copy shares.
        const DonationList& list = list_;
        const std::wstring path = path_;
        ListSaveOutcome outcome;
        outcome.stamp = expected_;
        lock.unlock();
        outcome.result = WriteDonationListFileOver(list, path, outcome.stamp, outcome.backup, ops_);
        outcome.error = GetLastError();  // of the step that failed, the backup's included
        lock.lock();
        outcome_ = outcome;
        changed_.notify_all();
        lock.unlock();
        if (finished_) finished_();
        lock.lock();
    }
}
