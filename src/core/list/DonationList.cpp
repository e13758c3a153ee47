/*
 * Keeps entries in copy-on-write chunks that copies of a list share: each chunk packs names and
 * amounts into one buffer with end offsets, and starts_ holds the list index of each chunk's first
 * entry, so Locate finds an entry by binary search. Appends fill the last chunk through Writable,
 * which copies it only while another list holds it. Set and Insert rebuild one chunk into fresh
 * ones, and Remove builds fresh chunks only where an index falls. Each change that swaps chunks
 * calls Restart, because Locate depends on starts_ being current.
 */
#include "core/list/DonationList.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

// Each entry adds two offsets, so n entries give 2n ends: name "Li" and amount "5元" in an empty
// chunk give ends 2 and 4.
void DonationList::Chunk::PushBack(const DonationEntry& entry) {
    text += entry.name;
    ends.push_back(static_cast<uint32_t>(text.size()));
    text += entry.amount;
    ends.push_back(static_cast<uint32_t>(text.size()));
}

// Past a chunk's last entry the iterator moves to entry 0 of the next chunk; after the last chunk
// that is {chunks_.size(), 0}, which equals end(). This holds only because no chunk is empty.
DonationList::const_iterator& DonationList::const_iterator::operator++() {
    if (++at_ == list_->chunks_[chunk_]->size()) {
        ++chunk_;
        at_ = 0;
    }
    return *this;
}

DonationList::DonationList(std::initializer_list<DonationEntry> entries) {
    for (const DonationEntry& entry : entries) push_back(entry);
}

std::pair<size_t, size_t> DonationList::Locate(size_t index) const {
    // The last chunk whose first entry is at or before `index`.
    const auto after = std::upper_bound(starts_.begin(), starts_.end(), index);
    // Requires index below size(). With starts_ {0, 1024, 2048} and index 1500, upper_bound points
    // at 2048, so the result is chunk 1, place 476.
    const size_t chunk = static_cast<size_t>(after - starts_.begin()) - 1;
    return {chunk, index - starts_[chunk]};
}

DonationEntry DonationList::operator[](size_t index) const {
    const auto [chunk, at] = Locate(index);
    return chunks_[chunk]->At(at);
}

std::pair<std::wstring_view, std::wstring_view> DonationList::TextAt(size_t index) const {
    const auto [chunk, at] = Locate(index);
    return {chunks_[chunk]->Name(at), chunks_[chunk]->Amount(at)};
}

DonationList::Chunk& DonationList::Writable(size_t chunk) {
    // Copies of the list are made and dropped on this thread only, so a count
    // of one means no other copy can be reading the chunk.
    if (chunks_[chunk].use_count() != 1) chunks_[chunk] = std::make_shared<Chunk>(*chunks_[chunk]);
    return *chunks_[chunk];
}

// Works on copies of the entries, so the old chunk is never written and lists sharing it see no
// change. A full chunk of 1024 that gains one entry by Insert becomes chunks of 1024 and 1 in its
// place.
void DonationList::Rebuild(size_t chunk, const std::function<void(std::vector<DonationEntry>&)>& edit) {
    std::vector<DonationEntry> entries;
    // One spare slot is for Insert, which adds an entry.
    entries.reserve(chunks_[chunk]->size() + 1);
    for (size_t at = 0; at < chunks_[chunk]->size(); ++at) entries.push_back(chunks_[chunk]->At(at));
    edit(entries);
    // A chunk that grew past twice its size is split, so no chunk grows without bound.
    std::vector<std::shared_ptr<Chunk>> rebuilt;
    for (size_t from = 0; from < entries.size(); from += kChunkEntries) {
        auto part = std::make_shared<Chunk>();
        const size_t to = std::min(entries.size(), from + kChunkEntries);
        for (size_t at = from; at < to; ++at) part->PushBack(entries[at]);
        part->text.shrink_to_fit();
        rebuilt.push_back(std::move(part));
    }
    chunks_.erase(chunks_.begin() + static_cast<std::ptrdiff_t>(chunk));
    chunks_.insert(chunks_.begin() + static_cast<std::ptrdiff_t>(chunk), rebuilt.begin(), rebuilt.end());
    // The chunk count and sizes may have changed, so every later start is recomputed.
    Restart();
}

void DonationList::Set(size_t index, const DonationEntry& entry) {
    const auto [chunk, at] = Locate(index);
    // A structured binding cannot be captured by a lambda before C++20, hence the init-capture of
    // at.
    Rebuild(chunk, [&, at = at](std::vector<DonationEntry>& entries) { entries[at] = entry; });
}

void DonationList::push_back(const DonationEntry& entry) {
    if (chunks_.empty() || chunks_.back()->size() >= kChunkEntries) {
        // The buffer is shrunk only when no other list holds the chunk. A new empty chunk then
        // starts at list index size_.
        if (!chunks_.empty() && chunks_.back().use_count() == 1) chunks_.back()->text.shrink_to_fit();  // full for good
        chunks_.push_back(std::make_shared<Chunk>());
        starts_.push_back(size_);
    }
    // After a copy of the list, the shared last chunk is copied here before it grows.
    Writable(chunks_.size() - 1).PushBack(entry);
    ++size_;
}

void DonationList::Insert(size_t index, const DonationEntry& entry) {
    // Any index at or past the end appends.
    if (index >= size_) {
        push_back(entry);
        return;
    }
    const auto [chunk, at] = Locate(index);
    Rebuild(chunk, [&, at = at](std::vector<DonationEntry>& entries) {
        entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(at), entry);
    });
}

void DonationList::Append(const DonationList& more) {
    // Appending to itself would read chunks_ while growing it; the copy shares the chunks and
    // keeps its size fixed.
    if (&more == this) {
        const DonationList copy = more;
        Append(copy);
        return;
    }
    for (const auto& chunk : more.chunks_) {
        // A full chunk of more is shared only when there are no chunks here or the last one is
        // full. Otherwise its entries are copied through push_back, which fills the partial last
        // chunk first.
        if (chunk->size() == kChunkEntries && (chunks_.empty() || chunks_.back()->size() == kChunkEntries)) {
            starts_.push_back(size_);
            chunks_.push_back(chunk);
            size_ += chunk->size();
            continue;
        }
        for (size_t at = 0; at < chunk->size(); ++at) push_back(chunk->At(at));
    }
}

void DonationList::clear() {
    chunks_.clear();
    starts_.clear();
    size_ = 0;
}

void DonationList::Remove(const std::vector<size_t>& indices) {
    std::vector<size_t> doomed;
    doomed.reserve(indices.size());
    for (size_t index : indices) {
        if (index < size_) doomed.push_back(index);
    }
    // Sorted and deduplicated so that one cursor walks the indices alongside the chunks: {5, 2, 5,
    // 99} with size 10 becomes {2, 5}.
    std::sort(doomed.begin(), doomed.end());
    doomed.erase(std::unique(doomed.begin(), doomed.end()), doomed.end());
    if (doomed.empty()) return;

    std::vector<std::shared_ptr<Chunk>> kept;
    kept.reserve(chunks_.size());
    auto next = doomed.begin();
    for (size_t chunk = 0; chunk < chunks_.size(); ++chunk) {
        const Chunk& from = *chunks_[chunk];
        const size_t start = starts_[chunk];
        const size_t end = start + from.size();
        // A chunk without a doomed index keeps its pointer and stays shared with other copies.
        if (next == doomed.end() || *next >= end) {
            kept.push_back(std::move(chunks_[chunk]));  // untouched: still shared
            continue;
        }
        auto rest = std::make_shared<Chunk>();
        for (size_t index = start; index < end; ++index) {
            if (next != doomed.end() && *next == index) {
                ++next;
                continue;
            }
            rest->PushBack(from.At(index - start));
        }
        rest->text.shrink_to_fit();
        // A chunk whose every entry was removed is dropped, keeping chunks non-empty for the
        // iterator.
        if (rest->size() > 0) kept.push_back(std::move(rest));
    }
    chunks_ = std::move(kept);
    Restart();
}

void DonationList::Restart() {
    starts_.clear();
    starts_.reserve(chunks_.size());
    size_ = 0;
    for (const auto& chunk : chunks_) {
        starts_.push_back(size_);
        size_ += chunk->size();
    }
}

// Compares chunk pointers, so only the very same chunk counts; a chunk with equal entries does
// not.
size_t DonationList::ChunksSharedWith(const DonationList& other) const {
    std::unordered_set<const Chunk*> theirs;
    for (const auto& chunk : other.chunks_) theirs.insert(chunk.get());
    size_t shared = 0;
    for (const auto& chunk : chunks_) shared += theirs.count(chunk.get());
    return shared;
}

bool operator==(const DonationList& a, const DonationList& b) {
    // Equal sizes make the three-iterator std::equal stay in range. Entries are compared, not
    // chunk layout, so differently chunked lists can be equal.
    if (a.size() != b.size()) return false;
    return std::equal(a.begin(), a.end(), b.begin());
}
