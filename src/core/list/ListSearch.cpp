/*
 * Matches list entries against an upper-cased query and runs that matching on a
 * below-normal-priority worker thread. Start stores the newest request and sets `wanted_` to its
 * generation. Run takes the waiting request, unlocks, and scans it. Every 4096 entries the scan
 * checks whether `wanted_` still equals its generation, so a later Start, Cancel or the destructor
 * cuts a stale scan short. A result is kept only while its generation is still wanted; `finished_`
 * then fires outside the lock, and the owner collects the result with TakeResult.
 */
#include "core/list/ListSearch.h"

#include <windows.h>

#include <utility>

#include "core/list/AmountText.h"
#include "core/list/DisplayText.h"

namespace {

// How many entries are read between two looks at whether to stop.
constexpr size_t kEntriesBetweenLooks = 4096;

}  // namespace

bool TextMatchesQuery(std::wstring& haystack, std::wstring_view name, std::wstring_view amount,
                      std::wstring_view shownAmount, const std::wstring& upperQuery) {
    // An empty query matches every entry, so nothing is built for it.
    if (upperQuery.empty()) return true;
    haystack.assign(name);
    // The single spaces let a query span fields: name "Ann", amount "1200", shown "1,200" gives
    // "ANN 1200 1,200", which "N 1" matches.
    haystack += L' ';
    haystack.append(amount);
    haystack += L' ';
    haystack.append(shownAmount);
    UpperAsciiInPlace(haystack);
    return haystack.find(upperQuery) != std::wstring::npos;
}

std::optional<std::vector<size_t>> FindMatchingEntries(const SearchRequest& request,
                                                       const std::function<bool()>& stop) {
    const DonationList& list = request.list;
    std::vector<size_t> found;
    std::wstring haystack;
    bool stopped = false;
    size_t read = 0;
    const auto consider = [&](size_t index, std::wstring_view name, std::wstring_view amount) {
        if (stopped) return;
        // `read` counts every considered entry, narrowed or not. An empty `stop` is never asked.
        // Once stopped, later calls return at once.
        if (++read % kEntriesBetweenLooks == 0 && stop && stop()) {
            stopped = true;
            return;
        }
        if (TextMatchesQuery(haystack, name, amount, FormatAmountForDisplay(amount, request.thousands),
                             request.upperQuery)) {
            found.push_back(index);
        }
    };
    // Only the indices a shorter query found are re-checked. Indices past the current size are
    // skipped. `among` is ascending, so `found` stays ascending.
    if (request.narrowing) {
        for (size_t index : request.among) {
            if (index >= list.size()) continue;
            const auto [name, amount] = list.TextAt(index);
            consider(index, name, amount);
        }
    } else {
        size_t index = 0;
        list.ForEachText([&](std::wstring_view name, std::wstring_view amount) { consider(index++, name, amount); });
    }
    // An empty vector means no match. Only nullopt means the scan was abandoned.
    if (stopped) return std::nullopt;
    return found;
}

ListSearcher::ListSearcher(std::function<void()> finished)
    : finished_(std::move(finished)), worker_([this] { Run(); }) {}

ListSearcher::~ListSearcher() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        // Clearing `wanted_` makes a running scan stop at its next check, so join does not wait
        // for a full pass.
        wanted_ = 0;
    }
    changed_.notify_all();
    worker_.join();
}

void ListSearcher::Start(SearchRequest request) {
    std::optional<SearchRequest> dropped;  // released after the lock
    {
        std::lock_guard<std::mutex> lock(mutex_);
        wanted_ = request.generation;
        // The replaced request and its list copy are destroyed after the lock is released.
        // Resetting `result_` keeps an older result from being taken.
        dropped = std::exchange(waiting_, std::move(request));
        result_.reset();
    }
    changed_.notify_all();
}

void ListSearcher::Cancel() {
    std::optional<SearchRequest> dropped;
    std::lock_guard<std::mutex> lock(mutex_);
    wanted_ = 0;
    dropped = std::exchange(waiting_, std::nullopt);
    result_.reset();
}

std::optional<SearchResult> ListSearcher::TakeResult() {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(result_, std::nullopt);
}

void ListSearcher::Run() {
    // The window thread comes first: a search may take a while, a frame may not.
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL);
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return waiting_.has_value() || stopping_; });
        if (stopping_) return;
        SearchRequest request = std::move(*waiting_);
        waiting_.reset();
        lock.unlock();
        // The list's chunks are only read here; the window thread copies a
        // chunk before it changes one this copy shares.
        const unsigned generation = request.generation;
        std::optional<std::vector<size_t>> found =
            FindMatchingEntries(request, [this, generation] { return wanted_ != generation; });
        // The list copy is released before the result is announced.
        request = SearchRequest{};  // the copy of the list goes before the result is told
        lock.lock();
        // With the lock still held, the loop goes back to wait for the request that overtook this
        // one.
        if (!found || wanted_ != generation) continue;  // overtaken: the newer search runs next
        result_ = SearchResult{generation, std::move(*found)};
        lock.unlock();
        // The callback runs unlocked, so it may call TakeResult without deadlocking.
        if (finished_) finished_();
        lock.lock();
    }
}
