// The chunked list against a plain vector doing the same: every operation,
// across chunk boundaries, with copies that must never see a later change.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "core/list/DonationList.h"

namespace {

using Plain = std::vector<DonationEntry>;

// Each n gives a distinct name, but amounts cycle through 1 to 97 and so repeat; for example, n =
// 100 gives 100 % 97 + 1 = 4, so the amount is "4元".
DonationEntry Entry(size_t n) { return {L"捐款人" + std::to_wstring(n), std::to_wstring(n % 97 + 1) + L"元"}; }

// Every position is checked twice, once by walking the list's iterator and once by indexing, so
// that iteration and lookup across chunks must agree with the vector. The ASSERTs only return from
// this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop the test.
void ExpectSame(const DonationList& list, const Plain& plain) {
    ASSERT_EQ(list.size(), plain.size());
    size_t at = 0;
    for (const DonationEntry& entry : list) {
        ASSERT_EQ(entry, plain[at]) << "iterating, entry " << at;
        ASSERT_EQ(list[at], plain[at]) << "indexing, entry " << at;
        ++at;
    }
    // This catches an iterator that ends before the last entry.
    EXPECT_EQ(at, plain.size());
}

TEST(DonationList, EveryOperationMatchesAPlainVectorAndCopiesKeepTheirEntries) {
    DonationList list;
    Plain plain;
    std::vector<std::pair<DonationList, Plain>> copies;
    // A fixed seed of 7 makes all 400 steps, and any failure, repeat exactly on every run.
    std::mt19937 random(7);
    size_t next = 0;
    for (int step = 0; step < 400; ++step) {
        const unsigned op = random() % 6;
        // While the list holds fewer than 10 entries a batch is forced, so that the index-based
        // operations below have entries to work on. A batch can be up to 2 * kChunkEntries - 1
        // long, so it can fill whole chunks and start new ones.
        if (op == 0 || plain.size() < 10) {  // a batch at the end, which fills whole chunks
            const size_t count = random() % (2 * DonationList::kChunkEntries);
            for (size_t i = 0; i < count; ++i) {
                list.push_back(Entry(next));
                plain.push_back(Entry(next++));
            }
        } else if (op == 1) {
            const size_t at = random() % plain.size();
            list.Change(at, [&](DonationEntry& e) { e.name += L"改"; });
            plain[at].name += L"改";
        } else if (op == 2) {
            std::vector<size_t> doomed;
            // Indices run up to size + 2, so some are out of range and some repeat; the list is
            // expected to skip both. The vector side sorts largest first and drops repeats, so
            // each erase leaves the indices still to be erased where they were.
            for (unsigned i = random() % 40; i > 0; --i) doomed.push_back(random() % (plain.size() + 3));
            list.Remove(doomed);
            std::sort(doomed.begin(), doomed.end(), std::greater<size_t>());
            doomed.erase(std::unique(doomed.begin(), doomed.end()), doomed.end());
            for (size_t index : doomed) {
                if (index < plain.size()) plain.erase(plain.begin() + static_cast<std::ptrdiff_t>(index));
            }
        } else if (op == 3) {
            const size_t at = random() % (plain.size() + 1);
            list.Insert(at, Entry(next));
            plain.insert(plain.begin() + static_cast<std::ptrdiff_t>(at), Entry(next++));
        } else if (op == 4) {
            // The list is appended either to itself or to an earlier copy. The vector side is
            // rebuilt from that copy's own entries, because a copy holds an earlier state.
            const DonationList more = copies.empty() ? list : copies[random() % copies.size()].first;
            const Plain morePlain = copies.empty() ? plain : Plain(more.begin(), more.end());
            list.Append(more);
            plain.insert(plain.end(), morePlain.begin(), morePlain.end());
        } else {
            // Each copy is checked only at the end, after every later change to the list, to show
            // that those changes never reached it.
            copies.push_back({list, plain});
        }
        // Self-appends double the size, so the size is capped to keep the run short.
        if (plain.size() > 60000) {
            list.clear();
            plain.clear();
        }
        ASSERT_NO_FATAL_FAILURE(ExpectSame(list, plain)) << "after step " << step << ", operation " << op;
    }
    // This makes sure the copy check at the end covers enough snapshots to mean something.
    ASSERT_GT(copies.size(), 20u);
    for (const auto& [copy, expected] : copies) ASSERT_NO_FATAL_FAILURE(ExpectSame(copy, expected));
}

TEST(DonationList, ACopyChangedInOneEntrySharesEveryOtherChunk) {
    DonationList list;
    // This fills exactly 100 full chunks.
    for (size_t i = 0; i < 100 * DonationList::kChunkEntries; ++i) list.push_back(Entry(i));
    const DonationList before = list;
    // Right after the copy, all 100 chunks are shared.
    EXPECT_EQ(before.ChunksSharedWith(list), 100u);
    list.Change(5000, [&](DonationEntry& e) { e.amount = L"1元"; });
    list.push_back(Entry(0));  // into a chunk of its own: the last one was full
    list.Remove({70000});
    // The change and the removal each give the list its own copy of one chunk. The push_back adds
    // a chunk that `before` never had. That leaves 98 of before's 100 chunks still shared.
    EXPECT_EQ(before.ChunksSharedWith(list), 98u);
    EXPECT_EQ(before[5000], Entry(5000));
    EXPECT_EQ(before.size(), 100 * DonationList::kChunkEntries);
}

}  // namespace
