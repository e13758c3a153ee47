#include "core/list/DonationList.h"

#include <algorithm>
#include <utility>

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
    const size_t chunk = static_cast<size_t>(after - starts_.begin()) - 1;
    return {chunk, index - starts_[chunk]};
}

const DonationEntry& DonationList::operator[](size_t index) const {
    const auto [chunk, at] = Locate(index);
    return (*chunks_[chunk])[at];
}

DonationList::Chunk& DonationList::Writable(size_t chunk) {
    // Copies of the list are made and dropped on this thread only, so a count
    // of one means no other copy can be reading the chunk.
    if (chunks_[chunk].use_count() != 1) chunks_[chunk] = std::make_shared<Chunk>(*chunks_[chunk]);
    return *chunks_[chunk];
}

DonationEntry& DonationList::Mutable(size_t index) {
    const auto [chunk, at] = Locate(index);
    return Writable(chunk)[at];
}

void DonationList::push_back(DonationEntry entry) {
    if (chunks_.empty() || chunks_.back()->size() >= kChunkEntries) {
        auto fresh = std::make_shared<Chunk>();
        fresh->reserve(kChunkEntries);
        chunks_.push_back(std::move(fresh));
        starts_.push_back(size_);
    }
    Writable(chunks_.size() - 1).push_back(std::move(entry));
    ++size_;
}

void DonationList::Insert(size_t index, DonationEntry entry) {
    if (index >= size_) {
        push_back(std::move(entry));
        return;
    }
    const auto [chunk, at] = Locate(index);
    Chunk& into = Writable(chunk);
    into.insert(into.begin() + static_cast<std::ptrdiff_t>(at), std::move(entry));
    // A chunk that grew past twice its size is split, so no chunk grows without bound.
    if (into.size() >= 2 * kChunkEntries) {
        auto back = std::make_shared<Chunk>(std::make_move_iterator(into.begin() + kChunkEntries),
                                            std::make_move_iterator(into.end()));
        into.resize(kChunkEntries);
        chunks_.insert(chunks_.begin() + static_cast<std::ptrdiff_t>(chunk) + 1, std::move(back));
    }
    Restart();
}

void DonationList::Append(const DonationList& more) {
    if (&more == this) {
        const DonationList copy = more;
        Append(copy);
        return;
    }
    for (const auto& chunk : more.chunks_) {
        if (chunk->size() == kChunkEntries && (chunks_.empty() || chunks_.back()->size() == kChunkEntries)) {
            starts_.push_back(size_);
            chunks_.push_back(chunk);
            size_ += chunk->size();
            continue;
        }
        for (const DonationEntry& entry : *chunk) push_back(entry);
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
    std::sort(doomed.begin(), doomed.end());
    doomed.erase(std::unique(doomed.begin(), doomed.end()), doomed.end());
    if (doomed.empty()) return;

    std::vector<std::shared_ptr<Chunk>> kept;
    kept.reserve(chunks_.size());
    auto next = doomed.begin();
    for (size_t chunk = 0; chunk < chunks_.size(); ++chunk) {
        const size_t start = starts_[chunk];
        const size_t end = start + chunks_[chunk]->size();
        if (next == doomed.end() || *next >= end) {
            kept.push_back(std::move(chunks_[chunk]));  // untouched: still shared
            continue;
        }
        auto rest = std::make_shared<Chunk>();
        rest->reserve(chunks_[chunk]->size());
        for (size_t index = start; index < end; ++index) {
            if (next != doomed.end() && *next == index) {
                ++next;
                continue;
            }
            rest->push_back((*chunks_[chunk])[index - start]);
        }
        if (!rest->empty()) kept.push_back(std::move(rest));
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

size_t DonationList::ChunksSharedWith(const DonationList& other) const {
    size_t shared = 0;
    for (const auto& chunk : chunks_) {
        for (const auto& theirs : other.chunks_) shared += chunk == theirs;
    }
    return shared;
}

bool operator==(const DonationList& a, const DonationList& b) {
    if (a.size() != b.size()) return false;
    return std::equal(a.begin(), a.end(), b.begin());
}
