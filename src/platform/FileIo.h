// Whole-file reads and the pending-file write that every data file goes
// through: the new bytes land in "<path>.pending", are flushed, and only then
// replace the target, so a crash or a full disk never leaves a torn file.
#pragma once

#include <cstdint>
#include <string>

bool FileExists(const std::wstring& path);

// What the file system says of a file without reading it: enough to tell at
// a glance that nothing wrote it since the last glance.
struct FileGlance {
    bool exists = false;
    bool openable = true;  // false: it exists but another program holds it shut
    uint64_t size = 0;
    uint64_t writeTime = 0;  // FILETIME ticks
    bool operator==(const FileGlance& other) const {
        return exists == other.exists && openable == other.openable && size == other.size &&
               writeTime == other.writeTime;
    }
    bool operator!=(const FileGlance& other) const { return !(*this == other); }
};
FileGlance GlanceAtFile(const std::wstring& path);

// Reads every byte; false when the file cannot be opened or read.
bool ReadWholeFile(const std::wstring& path, std::string& bytes);

// Creates or truncates the file, writes all bytes, flushes and closes it.
// False when any of these steps fails.
bool WriteFlushedFile(const std::wstring& path, const std::string& bytes);

// Moves the pending file over the target, replacing it, with write-through.
// A target that another program holds for a moment (a virus scanner, a sync
// tool, the search indexer) is tried again for about a quarter of a second;
// GetLastError then tells the last failure.
bool ReplaceWithPending(const std::wstring& pendingPath, const std::wstring& targetPath);

// The errors of a file that another program holds open without letting it be
// replaced (a spreadsheet showing it): retrying may help, waiting will.
bool IsHeldOpenError(unsigned long error);

// True when nothing holds the file in a way that stops a rename over it (or
// it is not there): a cheap check before a whole save is tried again.
bool CanReplaceFile(const std::wstring& path);

// True when the target exists and carries the read-only attribute. Wine lets a
// rename replace such a file while Windows refuses, so saves check it first.
bool IsReadOnlyFile(const std::wstring& path);

// Deletes the file; false when it could not be deleted (or was not there).
bool RemoveFile(const std::wstring& path);
