/*
 * Builds and reads unsaved copies of the list. A copy is the list file's bytes, optionally with a
 * second line that records the size and hash of the file the copy is meant to replace whole.
 * WholeListCopyOver reads that stamp back. EntriesMissingFrom compares two lists as multisets of
 * entries.
 */
#include "core/list/UnsavedCopy.h"

#include <cstdio>
#include <unordered_map>

namespace {

constexpr std::string_view kWholeListMark = "# whole list over ";
constexpr std::string_view kFileStart = "\xEF\xBB\xBF# name,amount\n";

std::wstring EntryKey(std::wstring_view name, std::wstring_view amount) {
    std::wstring key(name);
    // The separator keeps "ab"+"c" distinct from "a"+"bc".
    key += L'\x1F';  // never part of a stored text
    key.append(amount);
    return key;
}

}  // namespace

std::string UnsavedCopyBytes(const DonationList& list, const std::optional<ListFileStamp>& wholeListOver) {
    std::string bytes = SerializeDonationList(list);
    if (!wholeListOver) return bytes;
    char mark[96];
    // Size 1234 and hash 0xab give "1234 00000000000000ab\n".
    std::snprintf(mark, sizeof mark, "%llu %016llx\n", static_cast<unsigned long long>(wholeListOver->size),
                  static_cast<unsigned long long>(wholeListOver->hash));
    // The mark goes directly after the BOM and header line.
    bytes.insert(kFileStart.size(), std::string(kWholeListMark) + mark);
    return bytes;
}

std::optional<ListFileStamp> WholeListCopyOver(std::string_view bytes) {
    // Any mismatch yields nullopt, which marks a copy without the mark.
    if (bytes.substr(0, kFileStart.size()) != kFileStart) return std::nullopt;
    const std::string_view rest = bytes.substr(kFileStart.size());
    if (rest.substr(0, kWholeListMark.size()) != kWholeListMark) return std::nullopt;
    const size_t end = rest.find('\n');
    if (end == std::string_view::npos) return std::nullopt;
    const std::string line(rest.substr(kWholeListMark.size(), end - kWholeListMark.size()));
    unsigned long long size = 0;
    unsigned long long hash = 0;
    if (std::sscanf(line.c_str(), "%llu %llx", &size, &hash) != 2) return std::nullopt;
    return ListFileStamp{true, true, size, hash};
}

// Each file entry cancels one equal kept entry. If kept holds "Ann,5" twice and the file holds it
// once, one "Ann,5" is returned. Kept order is preserved.
DonationList EntriesMissingFrom(const DonationList& kept, const DonationList& file) {
    std::unordered_map<std::wstring, size_t> inFile;
    file.ForEachText([&inFile](std::wstring_view name, std::wstring_view amount) { ++inFile[EntryKey(name, amount)]; });
    DonationList missing;
    kept.ForEachText([&](std::wstring_view name, std::wstring_view amount) {
        const auto found = inFile.find(EntryKey(name, amount));
        if (found != inFile.end() && found->second > 0) {
            --found->second;
            return;
        }
        missing.push_back({std::wstring(name), std::wstring(amount)});
    });
    return missing;
}

bool IsCompleteListFile(std::string_view bytes) {
    // The size test guards `back()`. Bytes whose last line lacks its newline do not count as
    // complete.
    return bytes.size() >= kFileStart.size() && bytes.substr(0, kFileStart.size()) == kFileStart &&
           bytes.back() == '\n';
}
