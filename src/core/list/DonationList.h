// The donor list: the program's only user data. Order is display order;
// duplicates are allowed and nothing limits the length.
//
// Entries are held in chunks that copies of the list share: copying a list
// (an undo step, the snapshot a save writes) copies only the chunk pointers,
// and a change copies just the chunk it touches when another copy still
// holds it. Thirty undo steps of a million-entry list therefore cost little
// beyond the entries that changed. A chunk keeps its texts back to back in
// one buffer, so an entry costs its characters and eight bytes rather than
// two strings and their allocations; reading one gives a copy.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct DonationEntry {
    std::wstring name;    // trimmed, never empty
    std::wstring amount;  // trimmed and normalised, never empty
};

inline bool operator==(const DonationEntry& a, const DonationEntry& b) {
    return a.name == b.name && a.amount == b.amount;
}
inline bool operator!=(const DonationEntry& a, const DonationEntry& b) { return !(a == b); }

class DonationList {
    // Entries back to back: entry i's name ends at ends[2i], its amount at ends[2i + 1].
    struct Chunk {
        std::wstring text;
        std::vector<uint32_t> ends;

        size_t size() const { return ends.size() / 2; }
        std::wstring_view Name(size_t at) const {
            const size_t start = at == 0 ? 0 : ends[2 * at - 1];
            return std::wstring_view(text).substr(start, ends[2 * at] - start);
        }
        std::wstring_view Amount(size_t at) const {
            return std::wstring_view(text).substr(ends[2 * at], ends[2 * at + 1] - ends[2 * at]);
        }
        DonationEntry At(size_t at) const { return {std::wstring(Name(at)), std::wstring(Amount(at))}; }
        void PushBack(const DonationEntry& entry);
    };

public:
    // Entries per chunk when a list is built or grows; removals may leave
    // chunks shorter.
    static constexpr size_t kChunkEntries = 1024;

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = DonationEntry;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = DonationEntry;  // a copy: the chunk holds no DonationEntry

        const_iterator() = default;
        DonationEntry operator*() const { return list_->chunks_[chunk_]->At(at_); }
        const_iterator& operator++();
        const_iterator operator++(int) {
            const_iterator was = *this;
            ++*this;
            return was;
        }
        bool operator==(const const_iterator& other) const { return chunk_ == other.chunk_ && at_ == other.at_; }
        bool operator!=(const const_iterator& other) const { return !(*this == other); }

    private:
        friend class DonationList;
        const_iterator(const DonationList* list, size_t chunk, size_t at) : list_(list), chunk_(chunk), at_(at) {}
        const DonationList* list_ = nullptr;
        size_t chunk_ = 0;
        size_t at_ = 0;
    };
    using iterator = const_iterator;
    using value_type = DonationEntry;
    using size_type = size_t;

    DonationList() = default;
    DonationList(std::initializer_list<DonationEntry> entries);

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    DonationEntry operator[](size_t index) const;
    DonationEntry front() const { return chunks_.front()->At(0); }
    DonationEntry back() const { return chunks_.back()->At(chunks_.back()->size() - 1); }
    const_iterator begin() const { return {this, 0, 0}; }
    const_iterator end() const { return {this, chunks_.size(), 0}; }

    // Replaces the entry at `index`; its chunk is copied first while another
    // copy of the list shares it.
    void Set(size_t index, const DonationEntry& entry);
    // The same through change(DonationEntry&) on a copy of the entry.
    template <typename ChangeEntry>
    void Change(size_t index, ChangeEntry change) {
        DonationEntry entry = (*this)[index];
        change(entry);
        Set(index, entry);
    }
    void push_back(const DonationEntry& entry);
    void pop_back() { Remove({size_ - 1}); }
    // `entry` before the entry at `index` (at the end when `index` is size()).
    void Insert(size_t index, const DonationEntry& entry);
    // The entries of `more` after these; its full chunks are shared, not copied.
    void Append(const DonationList& more);
    void clear();
    // Removes the entries at these indices (any order, repeats allowed,
    // indices past the end ignored); only the chunks holding them change.
    void Remove(const std::vector<size_t>& indices);

    // The name and amount of the entry at `index`, as views into its chunk
    // that hold until the list next changes.
    std::pair<std::wstring_view, std::wstring_view> TextAt(size_t index) const;

    // Calls visit(name, amount) for every entry in order, with views into
    // the chunks' texts: no entry is copied (a long list's save).
    template <typename Visit>
    void ForEachText(Visit visit) const {
        for (const auto& chunk : chunks_) {
            for (size_t at = 0; at < chunk->size(); ++at) visit(chunk->Name(at), chunk->Amount(at));
        }
    }

    // How many chunks this list shares with `other` (for tests and the benchmark).
    size_t ChunksSharedWith(const DonationList& other) const;

    friend bool operator==(const DonationList& a, const DonationList& b);
    friend bool operator!=(const DonationList& a, const DonationList& b) { return !(a == b); }

private:
    // The chunk holding `index` and the place in it.
    std::pair<size_t, size_t> Locate(size_t index) const;
    Chunk& Writable(size_t chunk);
    // Rebuilds a chunk from its entries with `edit` applied to them.
    void Rebuild(size_t chunk, const std::function<void(std::vector<DonationEntry>&)>& edit);
    void Restart();  // recomputes starts_ and size_ from the chunks

    std::vector<std::shared_ptr<Chunk>> chunks_;  // never empty chunks
    std::vector<size_t> starts_;                  // the list index of each chunk's first entry
    size_t size_ = 0;
};
