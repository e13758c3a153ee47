#include "core/list/ListFile.h"

#include <windows.h>

#include <cstring>

#include "platform/FileIo.h"
#include "core/list/AmountText.h"
#include "core/list/ListEncoding.h"
#include "core/list/Utf8.h"

namespace {

constexpr char kBom[] = "\xEF\xBB\xBF";
constexpr char kHeader[] = "# name,amount\n";

bool IsFieldSeparator(wchar_t c) { return c == L',' || c == 0xFF0C || c == L'\t'; }

bool HasFieldSeparator(std::wstring_view text) {
    for (wchar_t c : text) {
        if (IsFieldSeparator(c)) return true;
    }
    return false;
}

// Names that can only be stored quoted; the reader accepts quotes for these only.
bool NameNeedsQuoting(std::wstring_view name) {
    return !name.empty() && (name[0] == L'#' || name[0] == L'"' || HasFieldSeparator(name));
}

// A quoted name at the start of a trimmed line. On success `name` is the
// trimmed content and `rest` starts right after the separator that follows it.
bool ParseQuotedName(std::wstring_view line, std::wstring& name, std::wstring_view& rest) {
    std::wstring content;
    size_t i = 1;
    for (;;) {
        const size_t quote = line.find(L'"', i);
        if (quote == std::wstring_view::npos) return false;
        content.append(line.substr(i, quote - i));
        if (quote + 1 < line.size() && line[quote + 1] == L'"') {
            content += L'"';
            i = quote + 2;
            continue;
        }
        i = quote + 1;
        break;
    }
    while (i < line.size() && line[i] == L' ') ++i;
    if (i >= line.size() || !IsFieldSeparator(line[i])) return false;
    if (!NameNeedsQuoting(TrimText(content))) return false;
    name = StoredText(content);
    rest = line.substr(i + 1);
    return true;
}

// One line of the file; false when the line holds no entry.
bool ParseLine(std::wstring_view rawLine, std::wstring_view unit, DonationEntry& entry) {
    // Trimmed in place: a long list is read without copying each line.
    const std::wstring_view line = TrimView(rawLine);
    if (line.empty() || line[0] == L'#') return false;

    std::wstring name;
    std::wstring_view rest;
    if (line[0] != L'"' || !ParseQuotedName(line, name, rest)) {
        size_t separator = 0;
        while (separator < line.size() && !IsFieldSeparator(line[separator])) ++separator;
        if (separator == line.size()) return false;
        name = StoredText(line.substr(0, separator));
        rest = line.substr(separator + 1);
    }
    std::wstring amount = NormalizeAmount(rest, unit);
    if (name.empty() || amount.empty()) return false;
    entry.name = std::move(name);
    entry.amount = std::move(amount);
    return true;
}

bool HasLineBreak(std::wstring_view text) { return text.find_first_of(L"\r\n") != std::wstring_view::npos; }

// A line break inside a field would split the entry in two on the next load.
std::wstring WithoutLineBreaks(std::wstring_view text) {
    std::wstring out(text);
    for (wchar_t& c : out) {
        if (c == L'\n' || c == L'\r') c = L' ';
    }
    return out;
}

std::wstring QuotedName(std::wstring_view name) {
    std::wstring out = L"\"";
    for (wchar_t c : name) {
        if (c == L'"') out += L'"';
        out += c;
    }
    out += L'"';
    return out;
}

// Written as it is: nothing in it could be read differently.
bool NameIsPlain(std::wstring_view name) {
    return name.empty() || (name[0] != L'#' && name[0] != L'"' && !HasFieldSeparator(name));
}

// The name as written in front of its amount. A name starting with a quote is
// written plain unless the plain line itself, amount included, would read back
// as another split: `"x` before `1",2元` would be taken for a quoted name.
std::wstring NameField(const std::wstring& name, const std::wstring& amount) {
    if (name.empty()) return name;
    if (name[0] == L'#' || HasFieldSeparator(name)) return QuotedName(name);
    if (name[0] == L'"') {
        std::wstring readName;
        std::wstring_view rest;
        const std::wstring plain = name + L"," + amount;
        if (ParseQuotedName(plain, readName, rest)) return QuotedName(name);
    }
    return name;
}

}  // namespace

namespace {

DonationList ParseUtf8ListBytes(std::string_view bytes, std::wstring_view unit) {
    DonationList list;
    std::wstring line;  // one buffer for every line: only the entries' texts are kept
    DonationEntry entry;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) end = bytes.size();
        line.clear();
        AppendFromUtf8(line, bytes.substr(start, end - start));
        if (ParseLine(line, unit, entry)) list.push_back(entry);
        start = end + 1;
    }
    return list;
}

DonationList ParseListBytesAs(std::string_view bytes, ListEncoding encoding, std::wstring_view unit) {
    std::string converted;
    return ParseUtf8ListBytes(ListBytesAsUtf8(bytes, encoding, converted), unit);
}

// The entries of a file's bytes, or NotAList when they are not a list's text.
ListReadResult ParseFileBytes(std::string_view bytes, std::wstring_view unit, DonationList& list) {
    const ListEncoding encoding = DetectListEncoding(bytes);
    if (encoding == ListEncoding::NotText) return ListReadResult::NotAList;
    list = ParseListBytesAs(bytes, encoding, unit);
    return ListReadResult::Loaded;
}

}  // namespace

DonationList ParseDonationListBytes(std::string_view bytes, std::wstring_view unit) {
    return ParseListBytesAs(bytes, DetectListEncoding(bytes), unit);
}

std::string SerializeDonationList(const DonationList& list) {
    std::string bytes;
    bytes.reserve(sizeof(kBom) + sizeof(kHeader) + list.size() * 32);
    bytes += kBom;
    bytes += kHeader;
    list.ForEachText([&bytes](std::wstring_view name, std::wstring_view amount) {
        if (HasLineBreak(name) || HasLineBreak(amount)) {
            const std::wstring oneLineName = WithoutLineBreaks(name);
            const std::wstring oneLineAmount = WithoutLineBreaks(amount);
            AppendUtf8(bytes, NameField(oneLineName, oneLineAmount));
            bytes += ',';
            AppendUtf8(bytes, oneLineAmount);
        } else {
            // The common case: no copies on the way to the bytes.
            if (NameIsPlain(name)) {
                AppendUtf8(bytes, name);
            } else {
                AppendUtf8(bytes, NameField(std::wstring(name), std::wstring(amount)));
            }
            bytes += ',';
            AppendUtf8(bytes, amount);
        }
        bytes += '\n';
    });
    return bytes;
}

namespace {

bool PlatformRead(const std::wstring& path, std::string& bytes) { return ReadWholeFile(path, bytes); }

}  // namespace

const ListFileOps& PlatformListFileOps() {
    static const ListFileOps ops = {PlatformRead, FileExists, IsReadOnlyFile, WriteFlushedFile, ReplaceWithPending,
                                    RemoveFile};
    return ops;
}

bool HoldsAnEntry(std::string_view bytes) {
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) end = bytes.size();
        DonationEntry entry;
        if (ParseLine(FromUtf8(bytes.substr(start, end - start)), L"", entry)) return true;
        start = end + 1;
    }
    return false;
}

// The order makes every failure and every kill harmless: both new files are
// complete on disk before anything is renamed, the list is renamed before the
// backup, so a save that fails leaves the backup as it was, and at any
// instant each file holds a complete list that really was in the file.
namespace {

// Whether the backup must stay as it is: the file it would take the place of
// holds no entry (emptied by another program, say) while it holds some.
bool BackupOutlivesEmptyFile(const std::string& previous, const std::wstring& backupPath, const ListFileOps& ops) {
    if (HoldsAnEntry(previous)) return false;
    std::string backup;
    return ops.exists(backupPath) && ops.read(backupPath, backup) && HoldsAnEntry(backup);
}

ListWriteResult WriteListFile(const DonationList& list, const std::wstring& path, ListFileStamp* expected,
                              const ListFileOps& ops, BackupRefresh& backup) {
    backup = BackupRefresh::Unchanged;
    const std::string content = SerializeDonationList(list);

    const bool exists = ops.exists(path);
    std::string onDisk;
    if (exists) {
        // A file we cannot read cannot be backed up: it is never replaced.
        // Nor is one that holds no list's text: it may be all that is left of one.
        if (!ops.read(path, onDisk)) return ListWriteResult::TargetUnreadable;
        const ListFileStamp onDiskStamp = StampOfBytes(onDisk);
        // The file as last read or written is a list: only another one is looked at.
        const bool asKnown = expected && expected->known && onDiskStamp == *expected;
        if (!asKnown && DetectListEncoding(onDisk) == ListEncoding::NotText) return ListWriteResult::TargetUnreadable;
        if (expected && expected->known && !asKnown) return ListWriteResult::ChangedOutside;
        if (onDisk == content) {
            if (expected) *expected = onDiskStamp;
            return ListWriteResult::Saved;
        }
    }

    // Windows refuses to replace a read-only file; check before touching the
    // pending files so that a refused save changes nothing.
    if (ops.readOnly(path)) return ListWriteResult::Failed;

    const std::wstring pendingPath = path + L".pending";
    if (!ops.writeFlushed(pendingPath, content)) return ListWriteResult::Failed;
    const std::wstring backupPath = path + L".bak";
    const std::wstring backupPending = backupPath + L".pending";
    const bool refreshBackup = exists && !BackupOutlivesEmptyFile(onDisk, backupPath, ops);
    if (refreshBackup && !ops.writeFlushed(backupPending, onDisk)) return ListWriteResult::Failed;

    if (!ops.replace(pendingPath, path)) {
        const DWORD error = GetLastError();
        if (!IsHeldOpenError(error)) return ListWriteResult::Failed;  // the complete pending file stays for the next start
        // Held by another program: the caller keeps the list beside it, and a
        // pending file left here would be taken for an unfinished save.
        ops.remove(pendingPath);
        if (refreshBackup) ops.remove(backupPending);
        SetLastError(error);
        return ListWriteResult::NotReplaced;
    }
    if (expected) *expected = StampOfBytes(content);
    if (exists && !refreshBackup) backup = BackupRefresh::Kept;
    if (!refreshBackup) return ListWriteResult::Saved;
    // The list is saved; a backup that cannot be renamed stays one save older,
    // and its pending copy goes: the next save writes a new one.
    if (ops.replace(backupPending, backupPath)) {
        backup = BackupRefresh::Refreshed;
    } else {
        ops.remove(backupPending);
        backup = BackupRefresh::Failed;
    }
    return ListWriteResult::Saved;
}

}  // namespace

ListWriteResult WriteDonationListFile(const DonationList& list, const std::wstring& path, const ListFileOps& ops) {
    BackupRefresh backup;
    return WriteListFile(list, path, nullptr, ops, backup);
}

ListWriteResult WriteDonationListFileOver(const DonationList& list, const std::wstring& path, ListFileStamp& stamp,
                                          const ListFileOps& ops) {
    BackupRefresh backup;
    return WriteListFile(list, path, &stamp, ops, backup);
}

ListWriteResult WriteDonationListFileOver(const DonationList& list, const std::wstring& path, ListFileStamp& stamp,
                                          BackupRefresh& backup, const ListFileOps& ops) {
    return WriteListFile(list, path, &stamp, ops, backup);
}

ListReadResult ReadDonationListFile(const std::wstring& path, std::wstring_view unit, DonationList& list) {
    list.clear();
    std::string bytes;
    if (ReadWholeFile(path, bytes)) return ParseFileBytes(bytes, unit, list);
    return FileExists(path) ? ListReadResult::Unreadable : ListReadResult::Missing;
}

ListReadResult ReadDonationListFile(const std::wstring& path, std::wstring_view unit, DonationList& list,
                                    ListFileStamp& stamp) {
    list.clear();
    stamp = ListFileStamp{};
    std::string bytes;
    if (ReadWholeFile(path, bytes)) {
        // Bytes that are no list get no stamp: nothing may take them for a list read.
        const ListReadResult result = ParseFileBytes(bytes, unit, list);
        if (result == ListReadResult::Loaded) stamp = StampOfBytes(bytes);
        return result;
    }
    if (FileExists(path)) return ListReadResult::Unreadable;
    stamp = MissingFileStamp();
    return ListReadResult::Missing;
}

ListFileRead ReadListFileIfChanged(const std::wstring& path, std::wstring_view unit, const ListFileStamp& known) {
    ListFileRead read;
    read.known = known;
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) {
        read.result = FileExists(path) ? ListReadResult::Unreadable : ListReadResult::Missing;
        if (read.result == ListReadResult::Missing) read.stamp = MissingFileStamp();
        return read;
    }
    read.result = ListReadResult::Loaded;
    read.stamp = StampOfBytes(bytes);
    if (read.stamp != known) read.result = ParseFileBytes(bytes, unit, read.list);
    return read;
}

// FNV-1a over eight bytes a step (a long list is hashed twice a save), with
// the size beside it. Each step is one-to-one in both the running hash and
// the word, so contents that differ in one word never share a stamp; other
// pairs that do are too unlikely to matter next to a person editing a file.
ListFileStamp StampOfBytes(std::string_view bytes) {
    constexpr uint64_t kPrime = 1099511628211ull;
    uint64_t hash = 14695981039346656037ull;
    size_t at = 0;
    for (; at + 8 <= bytes.size(); at += 8) {
        uint64_t word;
        std::memcpy(&word, bytes.data() + at, sizeof word);  // Windows is little-endian throughout
        hash = (hash ^ word) * kPrime;
    }
    for (; at < bytes.size(); ++at) hash = (hash ^ static_cast<unsigned char>(bytes[at])) * kPrime;
    return ListFileStamp{true, true, bytes.size(), hash};
}

ListFileStamp MissingFileStamp() { return ListFileStamp{true, false, 0, 0}; }
