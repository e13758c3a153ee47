/*
 * Reads settings.ini into the settings record and the per-direction records, and writes them back
 * through a pending copy. ReadSettings applies every entry of kSettingsKeys and settles the target
 * monitor. It then builds both layouts and dock states from that monitor's work area, and finally
 * loads the playing direction's layout as the active geometry. Writing copies or creates
 * "<path>.pending", sets each key through SettingsFileOps, then flushes it and replaces the file.
 * The platform ops keep the pending file's values in one in-memory document, shared by the write
 * and flush steps.
 */
#include "core/settings/SettingsFileFormat.h"

#include <algorithm>
#include <vector>

#include "platform/FileIo.h"
#include "platform/WinHandles.h"
#include "core/settings/IniDocument.h"
#include "core/settings/SettingsKeys.h"

namespace {

// --- reading -------------------------------------------------------------

// The file as it was read at start-up; empty when it is missing or unreadable.
}  // namespace

IniDocument ReadSettingsDocument(const std::wstring& path) {
    std::string bytes;
    // A missing or unreadable file gives an empty document, so every read falls back to the
    // record's current value.
    if (!ReadWholeFile(path, bytes)) return IniDocument{};
    return IniDocument::FromBytes(bytes);
}

namespace {

// A text value truncated to its read buffer, as the profile functions do.
std::wstring ReadText(const wchar_t* section, const wchar_t* key, const std::wstring& fallback, int buffer,
                      const IniDocument& doc) {
    const std::optional<std::wstring> value = doc.Value(section, key);
    const std::wstring& text = value ? *value : fallback;
    // Keeps at most buffer minus one characters, so a buffer of 16 keeps 15.
    return text.substr(0, static_cast<size_t>(buffer - 1));
}

// The default when the key is missing or empty, else the integer at its start.
int ReadInt(const wchar_t* section, const wchar_t* key, int fallback, const IniDocument& doc) {
    const std::optional<std::wstring> value = doc.Value(section, key);
    // An empty value counts as missing, so "width=" keeps the default rather than reading 0.
    if (!value || value->empty()) return fallback;
    return ProfileInteger(*value);
}

bool SectionPresent(const wchar_t* section, const wchar_t* key, const IniDocument& doc) {
    // A section counts as present when the given key has a non-empty value.
    return !ReadText(section, key, L"", 16, doc).empty();
}

void ReadKey(const SettingsKey& k, AppSettings& s, const IniDocument& doc) {
    switch (k.kind) {
        case SettingsKeyKind::Integer: {
            int value = ReadInt(k.section, k.key, s.*k.integer, doc);
            // Bounds apply only when minimum is below maximum, so an entry with equal bounds is
            // read unclamped.
            if (k.minimum < k.maximum) value = std::clamp(value, k.minimum, k.maximum);
            s.*k.integer = value;
            break;
        }
        // Any non-zero integer reads as true.
        case SettingsKeyKind::Bool: s.*k.flag = ReadInt(k.section, k.key, s.*k.flag ? 1 : 0, doc) != 0; break;
        case SettingsKeyKind::Colour:
            s.*k.colour = static_cast<COLORREF>(ReadInt(k.section, k.key, static_cast<int>(s.*k.colour), doc));
            break;
        case SettingsKeyKind::Direction:
            // Goes through DirectionFromInt, so a negative value gives Horizontal and 7 gives
            // Vertical.
            s.direction = DirectionFromInt(ReadInt(k.section, k.key, DirectionIndex(s.direction), doc));
            break;
        case SettingsKeyKind::Text: s.*k.text = ReadText(k.section, k.key, s.*k.text, k.buffer, doc); break;
    }
}

DirectionLayout ReadLayout(const wchar_t* section, const DirectionLayout& fallback, const IniDocument& doc) {
    DirectionLayout l;
    l.x = ReadInt(section, L"x", fallback.x, doc);
    l.y = ReadInt(section, L"y", fallback.y, doc);
    // Size is only held from below, while gap and speed are clamped to 0..500 and 1..30.
    l.width = std::max(kMinimumLayoutWidth, ReadInt(section, L"width", fallback.width, doc));
    l.height = std::max(kMinimumLayoutHeight, ReadInt(section, L"height", fallback.height, doc));
    l.nameAmountGap = std::clamp(ReadInt(section, L"nameAmountGap", fallback.nameAmountGap, doc), 0, 500);
    l.speed = std::clamp(ReadInt(section, L"speed", fallback.speed, doc), 1, 30);
    return l;
}

// Example: a work area of 0,0,1920,1040 gives a 1920 by 128 strip at y 912.
DirectionLayout HorizontalStrip(const RECT& w) {
    return DirectionLayout{w.left, w.bottom - 128, w.right - w.left, 128, 10, 3};
}

DirectionLayout FullWorkArea(const RECT& w) {
    return DirectionLayout{w.left, w.top, w.right - w.left, w.bottom - w.top, 30, 3};
}

void ResolveMonitor(AppSettings& s, const std::wstring& defaultMonitor, const std::vector<MonitorEntry>& monitors) {
    // With no monitors known, the name from before reading is restored.
    if (monitors.empty()) {
        s.monitor = defaultMonitor;
        return;
    }
    for (const MonitorEntry& m : monitors) {
        // A stored name that matches an attached monitor, ignoring case, is kept as it is.
        if (!s.monitor.empty() && lstrcmpiW(m.deviceName.c_str(), s.monitor.c_str()) == 0) return;
    }
    const RECT caption = ActiveCaptionRect(s);
    // The empty name skips the name pass, so the choice is the monitor nearest the caption, then
    // the primary, then 0. The list is not empty here, so the index is never -1.
    const int index = TargetMonitorIndexIn(monitors, L"", MonitorFromRect(&caption, MONITOR_DEFAULTTONEAREST));
    s.monitor = monitors[static_cast<size_t>(index)].deviceName;
}

// Builds both layouts, also for older files without the per-direction sections.
void ReadLayouts(const IniDocument& doc, const RECT& w, AppSettings& s, DirectionRecords& r) {
    // Presence of a layout section is judged by a non-empty x key.
    const bool present[2] = {SectionPresent(kLayoutSections[0], L"x", doc),
                             SectionPresent(kLayoutSections[1], L"x", doc)};
    const DirectionLayout active = ActiveLayout(s);
    const int playing = DirectionIndex(s.direction);
    for (int d = 0; d < 2; ++d) {
        DirectionLayout& layout = r.layouts[static_cast<size_t>(d)];
        // A present section is read with the record's existing layout as the fallback for each
        // missing key.
        if (present[d]) {
            layout = ReadLayout(kLayoutSections[d], layout, doc);
        } else if (d == playing) {
            // A file without per-direction sections still has the [scroll] geometry, which the
            // playing direction keeps.
            layout = active;
        } else {
            // The other direction gets fresh defaults from the target work area.
            layout = d == 0 ? HorizontalStrip(w) : FullWorkArea(w);
        }
    }
}

void ReadDocks(const IniDocument& doc, const RECT& w, const AppSettings& s, DirectionRecords& r) {
    for (int d = 0; d < 2; ++d) {
        DockState& dock = r.docks[static_cast<size_t>(d)];
        const wchar_t* section = kDockSections[d];
        if (SectionPresent(section, L"mode", doc)) {
            // A mode above 0 means Bottom, and 0 or below means Top.
            dock.edge = ReadInt(section, L"mode", static_cast<int>(dock.edge), doc) > 0 ? DockEdge::Bottom
                                                                                          : DockEdge::Top;
            dock.topOffset = ReadInt(section, L"topOffset", dock.topOffset, doc);
            dock.bottomOffset = ReadInt(section, L"bottomOffset", dock.bottomOffset, doc);
        } else if (d == DirectionIndex(s.direction)) {
            RecordDockOffsetIn(dock, s, w);  // the active values are still the [scroll] rectangle here
        }
    }
}

// --- writing -------------------------------------------------------------

// The profile functions trim spaces around a value and drop one pair of
// enclosing quotes; a value that would lose either is written in quotes, so a
// separator of one space reads back as one space.
std::wstring ProfileText(const std::wstring& text) {
    // Example: a one-space separator is written as a quoted space, and 'a' (quotes included) is
    // wrapped in double quotes. An empty text stays empty.
    if (text.empty()) return text;
    const wchar_t first = text.front();
    const wchar_t last = text.back();
    const bool spaced = first == L' ' || first == L'\t' || last == L' ' || last == L'\t';
    const bool quoted = text.size() >= 2 && (first == L'"' || first == L'\'') && last == first;
    return spaced || quoted ? L"\"" + text + L"\"" : text;
}

std::wstring KeyValue(const SettingsKey& k, const AppSettings& s) {
    switch (k.kind) {
        case SettingsKeyKind::Integer: return std::to_wstring(s.*k.integer);
        case SettingsKeyKind::Bool: return s.*k.flag ? L"1" : L"0";
        case SettingsKeyKind::Colour: return std::to_wstring(s.*k.colour);
        case SettingsKeyKind::Direction: return std::to_wstring(DirectionIndex(s.direction));
        case SettingsKeyKind::Text: return ProfileText(s.*k.text);
    }
    return L"";
}

bool WriteAllKeys(const AppSettings& s, const DirectionRecords& r, const PanelPlace& panel, const SettingsFileOps& ops,
                  const std::wstring& pending) {
    bool ok = true;
    auto write = [&](const wchar_t* section, const wchar_t* key, const std::wstring& value) {
        if (!ops.writeValue(section, key, value, pending)) ok = false;  // go on with the next key
    };
    // Writes in a fixed order: the flat keys, both layouts, both docks, then the panel.
    for (const SettingsKey& k : kSettingsKeys) write(k.section, k.key, KeyValue(k, s));
    for (int d = 0; d < 2; ++d) {
        const DirectionLayout& l = r.layouts[static_cast<size_t>(d)];
        // These values must stay in the order of kLayoutKeys, since they are matched by index.
        const int values[6] = {l.x, l.y, l.width, l.height, l.nameAmountGap, l.speed};
        for (size_t i = 0; i < kLayoutKeys.size(); ++i) write(kLayoutSections[d], kLayoutKeys[i], std::to_wstring(values[i]));
    }
    for (int d = 0; d < 2; ++d) {
        const DockState& dock = r.docks[static_cast<size_t>(d)];
        write(kDockSections[d], L"mode", std::to_wstring(static_cast<int>(dock.edge)));
        write(kDockSections[d], L"topOffset", std::to_wstring(dock.topOffset));
        write(kDockSections[d], L"bottomOffset", std::to_wstring(dock.bottomOffset));
    }
    // An unknown panel writes nothing, so the copy keeps whatever panel keys the old file had.
    if (panel.known) {
        const RECT& p = panel.rect;
        const int values[5] = {p.left, p.top, p.right - p.left, p.bottom - p.top, panel.maximized ? 1 : 0};
        for (size_t i = 0; i < kPanelKeys.size(); ++i) write(kPanelSection, kPanelKeys[i], std::to_wstring(values[i]));
    }
    return ok;
}

// The document a save is editing, in place of the profile functions' cache:
// loaded from the pending file at the first value and written out in one go by
// the flush. A new pending file makes any earlier document stale.
struct PendingDocument {
    std::wstring path;
    IniDocument doc;
    bool open = false;
};

PendingDocument& Pending() {
    static PendingDocument pending;  // touched on the user-interface thread only
    return pending;
}

void ForgetPendingDocument(const std::wstring& path) {
    // Only the cached document for that exact path is dropped.
    if (Pending().path == path) Pending() = PendingDocument{};
}

bool PlatformCopy(const std::wstring& from, const std::wstring& to) {
    // The copy replaces the file on disk, so a cached document for it would hold outdated values.
    ForgetPendingDocument(to);
    return CopyFileW(from.c_str(), to.c_str(), FALSE) != FALSE;
}

bool PlatformCreateWithBom(const std::wstring& path) {
    ForgetPendingDocument(path);
    // Writes a file holding only the byte-order mark, so the values are later added to an empty
    // document.
    return WriteFlushedFile(path, std::string("\xFF\xFE", 2));
}

bool PlatformWriteValue(const wchar_t* section, const wchar_t* key, const std::wstring& value,
                        const std::wstring& path) {
    PendingDocument& pending = Pending();
    // The first value for a path loads the file, and later values for the same path edit the
    // cached document. A read failure returns false, which WriteAllKeys records before going on.
    if (!pending.open || pending.path != path) {
        std::string bytes;
        if (!ReadWholeFile(path, bytes)) return false;
        pending.path = path;
        pending.doc = IniDocument::FromBytes(bytes);
        pending.open = true;
    }
    pending.doc.Set(section, key, value);
    return true;
}

// A pending file that cannot be written out whole is removed, so that the
// steps after the flush fail instead of renaming an old copy into place.
void PlatformFlushProfile(const std::wstring& path) {
    PendingDocument& pending = Pending();
    // Without any value written for this path there is nothing to write out.
    if (!pending.open || pending.path != path) return;
    const bool written = WriteFlushedFile(path, pending.doc.ToBytes());
    // The cache is cleared whether or not the write succeeded, so the next save reloads from disk.
    pending = PendingDocument{};
    if (!written) DeleteFileW(path.c_str());
}

bool PlatformFlushFile(const std::wstring& path) {
    // Opens the existing file only to push its buffers to disk. A missing file fails here.
    UniqueHandle file(
        CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    const bool flushed = FlushFileBuffers(file.get()) != FALSE;
    // Release hands the handle to CloseHandle so UniqueHandle does not close it again. A failed
    // close fails the flush too.
    return CloseHandle(file.release()) != FALSE && flushed;
}

}  // namespace

const SettingsFileOps& PlatformSettingsFileOps() {
    // Aggregate initialisation fills the members in declaration order, so this list must follow
    // the order of SettingsFileOps.
    static const SettingsFileOps ops = {PlatformCopy,         PlatformCreateWithBom, PlatformWriteValue,
                                        PlatformFlushProfile, PlatformFlushFile,     ReplaceWithPending};
    return ops;
}

// The target monitor's work area for the settings, as the caption will use it.
RECT TargetWorkAreaIn(const AppSettings& s, const std::vector<MonitorEntry>& monitors, const RECT& primaryWorkArea) {
    const RECT caption = ActiveCaptionRect(s);
    const int index = TargetMonitorIndexIn(monitors, s.monitor, MonitorFromRect(&caption, MONITOR_DEFAULTTONEAREST));
    // The index is -1 only for an empty list, which falls back to the primary work area.
    return index >= 0 ? monitors[static_cast<size_t>(index)].workArea : primaryWorkArea;
}

void ReadSettings(const IniDocument& doc, const std::vector<MonitorEntry>& monitors, const RECT& primaryWorkArea,
                  AppSettings& s, DirectionRecords& r) {
    // The monitor name held before reading is the fallback when no monitor is attached.
    const std::wstring defaultMonitor = s.monitor;
    // The order matters. Keys come first, because the monitor choice uses the caption rectangle
    // they set. Layouts and docks need the [scroll] geometry before LoadActiveLayout overwrites
    // it.
    for (const SettingsKey& k : kSettingsKeys) ReadKey(k, s, doc);
    ResolveMonitor(s, defaultMonitor, monitors);
    const RECT w = TargetWorkAreaIn(s, monitors, primaryWorkArea);
    ReadLayouts(doc, w, s, r);
    ReadDocks(doc, w, s, r);
    r.lastAppliedDirection = s.direction;
    LoadActiveLayout(s, r.layouts[static_cast<size_t>(DirectionIndex(s.direction))]);
}

PanelPlace ReadPanelPlace(const IniDocument& doc) {
    int values[5] = {};
    for (size_t i = 0; i < kPanelKeys.size(); ++i) values[i] = ReadInt(kPanelSection, kPanelKeys[i], 0, doc);
    PanelPlace place;
    // A missing or non-positive width or height leaves the place unknown, so the panel opens at
    // the fallback.
    if (values[2] <= 0 || values[3] <= 0) return place;
    place.known = true;
    place.rect = RECT{values[0], values[1], values[0] + values[2], values[1] + values[3]};
    place.maximized = values[4] != 0;
    return place;
}

bool WriteSettingsFile(const AppSettings& settings, const DirectionRecords& directions, const PanelPlace& panel,
                       const std::wstring& path, const SettingsFileOps& ops) {
    // Every save is built in this file beside the target and renamed over it last.
    const std::wstring pending = path + L".pending";
    // Windows refuses to replace a read-only file while Wine lets the rename
    // through; refuse here so both behave alike and nothing is touched.
    if (IsReadOnlyFile(path)) return false;
    // An existing file is copied so keys this code does not write survive, while a new one starts
    // as an empty document.
    if (FileExists(path)) {
        if (!ops.copyFile(path, pending)) return false;
    } else if (!ops.createWithBom(pending)) {
        return false;
    }
    const bool ok = WriteAllKeys(settings, directions, panel, ops, pending);
    // The cached values reach the pending file only here, so this flush must come after every
    // write and before the disk flush.
    ops.flushProfile(pending);
    // The pending file is left in place when any key or the flush failed.
    if (!ops.flushFile(pending)) return false;
    if (!ok) return false;
    // Replaces the file only once every value was written and the pending file reached the disk.
    return ops.replaceFile(pending, path);
}
