// Finding the entries a search text matches, and a worker that does it off
// the window thread: a search of a million entries takes longer than a
// frame, and typing must never wait for it. The worker reads a copy of the
// list that shares its chunks; a newer search drops the one running.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/list/DonationList.h"

// Whether "name amount shown", upper-cased, holds the upper-cased query;
// `haystack` is a buffer the caller reuses, so that a search of a long list
// allocates nothing per entry.
bool TextMatchesQuery(std::wstring& haystack, std::wstring_view name, std::wstring_view amount,
                      std::wstring_view shownAmount, const std::wstring& upperQuery);

// What one search looks for: the list as it stood, the query, how amounts
// are shown, and when it narrows a shorter search, the indices that one found.
struct SearchRequest {
    unsigned generation = 0;
    DonationList list;  // shares the list's chunks; only read by the search
    std::wstring upperQuery;
    bool thousands = false;
    bool narrowing = false;
    std::vector<size_t> among;  // ascending list indices, when narrowing
};

struct SearchResult {
    unsigned generation = 0;
    std::vector<size_t> found;  // ascending list indices
};

// The indices of `request.list` that match, ascending; nothing when `stop`
// says so before the end (it is asked every few thousand entries).
std::optional<std::vector<size_t>> FindMatchingEntries(const SearchRequest& request,
                                                       const std::function<bool()>& stop);

class ListSearcher {
public:
    // `finished` is called on the worker thread when a search's result waits;
    // the owner collects it on its own thread with TakeResult.
    explicit ListSearcher(std::function<void()> finished);
    ~ListSearcher();  // a running search is stopped
    ListSearcher(const ListSearcher&) = delete;
    ListSearcher& operator=(const ListSearcher&) = delete;

    // Searches in the background; a search running or waiting is dropped.
    void Start(SearchRequest request);
    // Drops every search: nothing is delivered until the next Start.
    void Cancel();
    // The newest search's result, once; nothing while it runs.
    std::optional<SearchResult> TakeResult();

private:
    void Run();

    std::function<void()> finished_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<SearchRequest> waiting_;
    std::optional<SearchResult> result_;
    std::atomic<unsigned> wanted_{0};  // the generation whose result is wanted; 0: none
    bool stopping_ = false;
    std::thread worker_;
};
