/*
 * Keeps the caption's placement in step with the attached screens and writes it to the settings
 * file. Each scroll direction has its own stored layout and dock state in model.directions, while
 * model.settings holds the active direction's copy. Before anything switches, moves or saves,
 * StoreActiveLayout and RecordDockOffset bring that stored copy up to date. After a layout
 * changes, LoadActiveLayout copies it back into the settings. While the chosen screen is
 * unplugged, model.chosenScreenAway keeps its name and layouts and the caption runs on the primary
 * screen. The file still records the away screen, and TakeInScreens returns the caption to it when
 * it comes back.
 */
#include "commands/SettingsCommands.h"

#include <algorithm>
#include <optional>

#include "platform/EventLog.h"

// Tries the first monitor marked primary, then the first one listed, then the system's work area
// when no monitors are known. In that last case the zeroed RECT is returned unchanged if the call
// fills nothing.
RECT PrimaryWorkArea(const Model& model) {
    for (const MonitorEntry& entry : model.monitors) {
        if (entry.primary) return entry.workArea;
    }
    if (!model.monitors.empty()) return model.monitors.front().workArea;
    RECT area{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    return area;
}

// A 128-pixel strip across the whole primary work area, at its bottom. For example, a work area of
// left 0, right 1920, bottom 1040 gives x 0, width 1920 and y 912.
AppSettings MakeDefaultSettings(const Model& model) {
    AppSettings settings;
    const RECT p = PrimaryWorkArea(model);
    settings.x = p.left;
    settings.width = p.right - p.left;
    settings.height = 128;
    settings.y = p.bottom - 128;
    for (const MonitorEntry& entry : model.monitors) {
        if (entry.primary) {
            settings.monitor = entry.deviceName;
            return settings;
        }
    }
    // With no primary marked, the first monitor's name is used. With no monitors at all, the
    // monitor field keeps its default.
    if (!model.monitors.empty()) settings.monitor = model.monitors.front().deviceName;
    return settings;
}

int TargetMonitorIndex(const Model& model) {
    // Asked at every frame: the screen is found by its name without asking
    // the system, which is a round trip to the display server under Wine.
    for (size_t i = 0; i < model.monitors.size(); ++i) {
        if (lstrcmpiW(model.monitors[i].deviceName.c_str(), model.settings.monitor.c_str()) == 0) return static_cast<int>(i);
    }
    // No listed name matches, so the screen under the caption's rectangle decides. Callers treat a
    // negative index as none.
    const RECT caption = ActiveCaptionRect(model.settings);
    return TargetMonitorIndexIn(model.monitors, model.settings.monitor, MonitorFromRect(&caption, MONITOR_DEFAULTTONEAREST));
}

RECT TargetWorkArea(const Model& model) {
    const int index = TargetMonitorIndex(model);
    // With no target found, the primary work area stands in.
    return index >= 0 ? model.monitors[static_cast<size_t>(index)].workArea : PrimaryWorkArea(model);
}

// Copies the settings' active placement into that direction's slot. Every later read of layouts
// for the direction in use relies on this having run first.
void StoreActiveLayout(Model& model, ScrollDirection d) {
    model.directions.layouts[static_cast<size_t>(DirectionIndex(d))] = ActiveLayout(model.settings);
}

namespace {

DirectionLayout& LayoutOf(Model& model, ScrollDirection d) {
    return model.directions.layouts[static_cast<size_t>(DirectionIndex(d))];
}

DockState& DockOf(Model& model, ScrollDirection d) { return model.directions.docks[static_cast<size_t>(DirectionIndex(d))]; }

}  // namespace

// The offsets are measured against the target screen's work area, so they have to be recorded
// while the caption is still on the screen they describe.
void RecordDockOffset(Model& model, ScrollDirection d) {
    RecordDockOffsetIn(model.directions.docks[static_cast<size_t>(DirectionIndex(d))], model.settings,
                       TargetWorkArea(model));
}

namespace {

// Both directions' layouts inside the target screen's work area (the
// active one as the fields hold it). True when any of them moved.
bool FitLayoutsInTarget(Model& model) {
    AppSettings& s = model.settings;
    // Stores first so the fit sees the active fields, not an older stored copy.
    StoreActiveLayout(model, s.direction);
    const RECT work = TargetWorkArea(model);
    bool moved = false;
    for (ScrollDirection d : {ScrollDirection::Horizontal, ScrollDirection::Vertical}) {
        const DirectionLayout fitted = FitLayoutInWorkArea(LayoutOf(model, d), DockOf(model, d), work);
        const DirectionLayout& before = LayoutOf(model, d);
        // Once a direction has moved, the short-circuit skips the comparisons for the other one.
        moved = moved || fitted.x != before.x || fitted.y != before.y || fitted.width != before.width ||
                fitted.height != before.height;
        LayoutOf(model, d) = fitted;
    }
    // The active fields take the fitted values, so the settings and the stored layout agree.
    LoadActiveLayout(s, LayoutOf(model, s.direction));
    return moved;
}

}  // namespace

void LoadSettings(Model& model) {
    const IniDocument doc = ReadSettingsDocument(model.settingsPath);
    // When no monitors are listed yet, the primary work area given here comes from the system.
    ReadSettings(doc, model.monitors, PrimaryWorkArea(model), model.settings, model.directions);
    model.panelPlace = ReadPanelPlace(doc);
}

void KeepPanelPlace(Model& model, const RECT& normalRect, bool maximized) {
    // An empty or inverted rectangle is ignored and the previous place stays. For example, left
    // 100 and right 100 keeps the old place.
    if (normalRect.right <= normalRect.left || normalRect.bottom <= normalRect.top) return;
    model.panelPlace = PanelPlace{true, normalRect, maximized};
}

void KeepMinimumCaptionHeight(Model& model, int minimumHeight) {
    AppSettings& s = model.settings;
    // Only the horizontal caption is grown, and only when it is lower than the minimum.
    if (s.direction != ScrollDirection::Horizontal || s.height >= minimumHeight) return;
    const VerticalSpan span = GrowToMinimumHeight(s.y, s.height, minimumHeight, TargetWorkArea(model));
    s.y = span.y;
    s.height = span.height;
    // The grown span is stored with its dock offset so that a later switch or save keeps it.
    StoreActiveLayout(model, ScrollDirection::Horizontal);
    RecordDockOffset(model, ScrollDirection::Horizontal);
}

namespace {

void LogDirection(ScrollDirection d) { LogEvent(d == ScrollDirection::Vertical ? L"滚动方向改为纵向" : L"滚动方向改为横向"); }

// The place and size of `there`; speed and gap stay as they are.
void TakePlace(DirectionLayout& layout, const DirectionLayout& there) {
    layout.x = there.x;
    layout.y = there.y;
    layout.width = there.width;
    layout.height = there.height;
}

// While the chosen screen is missing the file keeps it, with both layouts as
// they were on it: the stand-in on the primary screen is never stored.
bool WriteChosenSettings(const Model& model, const SettingsFileOps& ops) {
    // With no screen away, the model is written as it stands.
    if (!model.chosenScreenAway) return WriteSettingsFile(model.settings, model.directions, model.panelPlace, model.settingsPath, ops);
    const ChosenScreen& chosen = *model.chosenScreenAway;
    AppSettings stored = model.settings;
    DirectionRecords records = model.directions;
    stored.monitor = chosen.deviceName;
    // Only the place and size come from the away screen's snapshot. Speed and gap changed since
    // then are kept.
    for (size_t d = 0; d < records.layouts.size(); ++d) TakePlace(records.layouts[d], chosen.directions.layouts[d]);
    records.docks = chosen.directions.docks;
    // The active fields are reloaded from the rebuilt record so that the stored settings describe
    // the away screen.
    LoadActiveLayout(stored, records.layouts[static_cast<size_t>(DirectionIndex(stored.direction))]);
    return WriteSettingsFile(stored, records, model.panelPlace, model.settingsPath, ops);
}

}  // namespace

bool SaveSettings(Model& model, const SettingsFileOps& ops) {
    StoreActiveLayout(model, model.settings.direction);
    RecordDockOffset(model, model.settings.direction);
    if (WriteChosenSettings(model, ops)) return true;
    // GetLastError is read right after the failed write, before another call can change it.
    LogEvent(L"设置保存失败（Windows 错误 " + std::to_wstring(GetLastError()) + L"）：settings.ini 未改动");
    return false;
}

void SwitchDirection(Model& model, Views& views, ScrollDirection d) {
    AppSettings& s = model.settings;
    if (d == s.direction) return;
    // The outgoing direction keeps where its caption stood, so switching back restores that place.
    StoreActiveLayout(model, s.direction);
    RecordDockOffset(model, s.direction);
    s.direction = d;
    LogDirection(d);
    // ApplySettings compares against this to tell a direction change.
    model.directions.lastAppliedDirection = d;
    LoadActiveLayout(s, model.directions.layouts[static_cast<size_t>(DirectionIndex(d))]);
    // Placing the caption may still raise its height to fit the font: save after.
    views.SettingsChanged(SettingsChange::Direction);
    SaveSettings(model);
}

void RestoreDefaultSettings(Model& model, Views& views) {
    model.chosenScreenAway.reset();  // the defaults choose the primary screen
    model.settings = MakeDefaultSettings(model);
    model.directions = MakeDefaultDirectionRecords(PrimaryWorkArea(model));
    // The defaults are fitted to the target screen before the views hear of them, and then saved.
    LoadActiveLayout(model.settings, model.directions.layouts[0]);
    FitLayoutsInTarget(model);
    views.SettingsChanged(SettingsChange::Everything);
    SaveSettings(model);
}

void ConfirmRestoreDefaults(Model& model, Views& views) {
    if (views.Confirm(ConfirmKind::RestoreDefaults)) RestoreDefaultSettings(model, views);
}

bool ApplySettings(Model& model, Views& views, const AppSettings& read) {
    // The incoming settings already carry the new direction, so the previous one is read from
    // lastAppliedDirection.
    model.settings = read;
    AppSettings& s = model.settings;
    const ScrollDirection previous = model.directions.lastAppliedDirection;
    const bool directionChanged = s.direction != previous;
    if (directionChanged) {
        // When the direction changed, the incoming placement fields are stored as the previous
        // direction's layout. The new direction's stored layout then replaces them.
        StoreActiveLayout(model, previous);
        RecordDockOffset(model, previous);
        model.directions.lastAppliedDirection = s.direction;
        LogDirection(s.direction);
        LoadActiveLayout(s, model.directions.layouts[static_cast<size_t>(DirectionIndex(s.direction))]);
    } else {
        StoreActiveLayout(model, s.direction);
        RecordDockOffset(model, s.direction);
    }
    views.SettingsChanged(directionChanged ? SettingsChange::AppliedNewDirection : SettingsChange::Applied);
    // The result is whether the file was written.
    return SaveSettings(model);
}

bool ChangeSettings(Model& model, Views& views, SettingsChange what, const std::function<void(AppSettings&)>& change) {
    // The change is saved as it stands, with no layout stored or fitted here.
    change(model.settings);
    views.SettingsChanged(what);
    return SaveSettings(model);
}

bool DockCaption(Model& model, Views& views, const AppSettings& typed, DockEdge edge) {
    const RECT work = TargetWorkArea(model);  // the screen the caption stood on
    model.settings = typed;
    AppSettings& s = model.settings;
    // The edge in use so far remembers where the caption stood.
    StoreActiveLayout(model, s.direction);
    RecordDockOffset(model, s.direction);
    // The offsets recorded just above are those of the edge used so far.
    DockState& dock = model.directions.docks[static_cast<size_t>(DirectionIndex(s.direction))];
    dock.edge = edge;
    // For example, with work.top 0, work.bottom 1040, height 128 and bottomOffset 0, the bottom
    // edge gives y 912. Top with topOffset 10 gives y 10.
    s.y = edge == DockEdge::Top ? work.top + dock.topOffset : work.bottom - s.height - dock.bottomOffset;
    // The fit keeps the new y inside the work area and stores the active layout.
    FitLayoutsInTarget(model);
    views.SettingsChanged(SettingsChange::Placement);
    return SaveSettings(model);
}

void MoveCaption(Model& model, Views& views, POINT topLeft) {
    AppSettings& s = model.settings;
    s.x = topLeft.x;
    s.y = topLeft.y;
    // Nothing is saved here. The stored layout and dock offset let the next save carry the move.
    StoreActiveLayout(model, s.direction);
    RecordDockOffset(model, s.direction);
    views.SettingsChanged(SettingsChange::Moved);
}

namespace {

// The caption on the screen at `index`, both layouts moved along; not saved.
void MoveCaptionToScreen(Model& model, Views& views, int index) {
    AppSettings& s = model.settings;
    // Taken before settings.monitor changes, while it still names the screen the caption stood on.
    const int old = TargetMonitorIndex(model);
    StoreActiveLayout(model, s.direction);
    RecordDockOffset(model, s.direction);
    const MonitorEntry& target = model.monitors[static_cast<size_t>(index)];
    // Layouts are carried across only when the caption stood on a known, different screen. Either
    // way, the fit below keeps them inside the target.
    if (old >= 0 && old != index) {
        const RECT from = model.monitors[static_cast<size_t>(old)].workArea;
        for (ScrollDirection d : {ScrollDirection::Horizontal, ScrollDirection::Vertical}) {
            LayoutOf(model, d) = MoveLayoutToScreen(LayoutOf(model, d), DockOf(model, d), from, target.workArea);
        }
    }
    s.monitor = target.deviceName;
    LoadActiveLayout(s, LayoutOf(model, s.direction));
    FitLayoutsInTarget(model);
    views.SettingsChanged(SettingsChange::Screen);
}

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The primary screen's place in the list (the first when none is marked).
size_t PrimaryIndex(const Model& model) {
    for (size_t i = 0; i < model.monitors.size(); ++i) {
        if (model.monitors[i].primary) return i;
    }
    // Index 0 is returned even when no monitor is listed. Callers reach it only with a non-empty
    // list.
    return 0;
}

// The chosen screen among the attached ones: by its name, else (Windows may
// number a screen plugged in again anew) the one at its place and size.
int IndexOfChosenScreen(const Model& model, const ChosenScreen& chosen) {
    for (size_t i = 0; i < model.monitors.size(); ++i) {
        if (lstrcmpiW(model.monitors[i].deviceName.c_str(), chosen.deviceName.c_str()) == 0) return static_cast<int>(i);
    }
    // The second pass skips primary screens and needs the whole monitor rectangle to match.
    for (size_t i = 0; i < model.monitors.size(); ++i) {
        if (!model.monitors[i].primary && SameRect(model.monitors[i].monitorRect, chosen.monitorRect)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The chosen screen is back: the caption returns to it where it was, with
// what the operator changed meanwhile besides its place (speed, gap).
void ReturnToChosenScreen(Model& model, Views& views, int index) {
    AppSettings& s = model.settings;
    // A copy, because the reset on the next line would destroy what a reference pointed to.
    const ChosenScreen chosen = *model.chosenScreenAway;
    model.chosenScreenAway.reset();
    StoreActiveLayout(model, s.direction);
    for (ScrollDirection d : {ScrollDirection::Horizontal, ScrollDirection::Vertical}) {
        TakePlace(LayoutOf(model, d), chosen.directions.layouts[static_cast<size_t>(DirectionIndex(d))]);
    }
    // Dock states come back whole, as they were when the screen left.
    model.directions.docks = chosen.directions.docks;
    s.monitor = model.monitors[static_cast<size_t>(index)].deviceName;
    LoadActiveLayout(s, LayoutOf(model, s.direction));
    FitLayoutsInTarget(model);  // it may come back at another resolution
    LogEvent(L"所选屏幕 " + chosen.deviceName + L" 已恢复，字幕回到该屏幕");
    views.SettingsChanged(SettingsChange::Screen);
    views.Status(L"目标屏幕已恢复，字幕已回到该屏幕", true);
    SaveSettings(model);
}

}  // namespace

void SelectTargetScreen(Model& model, Views& views, int index) {
    // An index outside the list is ignored.
    if (index < 0 || static_cast<size_t>(index) >= model.monitors.size()) return;
    // The operator's own choice ends the wait for an away screen.
    model.chosenScreenAway.reset();  // the operator's own choice
    LogEvent(L"目标屏幕改为 " + model.monitors[static_cast<size_t>(index)].deviceName);
    MoveCaptionToScreen(model, views, index);
    SaveSettings(model);
}

void TakeInScreens(Model& model, Views& views, std::vector<MonitorEntry> monitors) {
    AppSettings& s = model.settings;
    const std::wstring previous = s.monitor;
    const int previousIndex = TargetMonitorIndex(model);
    // Taken while the old list is in force: where the chosen screen was.
    std::optional<ChosenScreen> leaving;
    if (!model.chosenScreenAway && previousIndex >= 0) {
        StoreActiveLayout(model, s.direction);
        RecordDockOffset(model, s.direction);
        leaving = ChosenScreen{previous, model.monitors[static_cast<size_t>(previousIndex)].monitorRect, model.directions};
    }
    model.monitors = std::move(monitors);
    if (model.chosenScreenAway) {
        const int back = IndexOfChosenScreen(model, *model.chosenScreenAway);
        if (back >= 0) {
            ReturnToChosenScreen(model, views, back);
            return;
        }
    }
    // An empty list counts as still there, so nothing is moved when no monitors are reported.
    const bool stillThere = model.monitors.empty() ||
                            std::any_of(model.monitors.begin(), model.monitors.end(), [&](const MonitorEntry& m) {
                                return lstrcmpiW(m.deviceName.c_str(), previous.c_str()) == 0;
                            });
    if (stillThere) {
        // Its work area may have changed (another resolution, a taskbar moved).
        const bool moved = !model.monitors.empty() && FitLayoutsInTarget(model);
        views.SettingsChanged(SettingsChange::ScreensListed);
        views.SettingsChanged(SettingsChange::Applied);
        // Saved only when a layout had to move to fit.
        if (moved) SaveSettings(model);
        return;
    }
    const size_t primary = PrimaryIndex(model);
    if (leaving) {
        model.chosenScreenAway = std::move(leaving);
        LogEvent(L"所选屏幕 " + previous + L" 已断开，字幕暂时显示在主屏（不保存此变动），该屏幕恢复后自动回到它");
        views.Status(L"目标屏幕已断开，字幕暂时显示在主屏；该屏幕恢复后自动回到它", true);
    }
    // The list is not empty here, since an empty list was handled as still there.
    s.monitor = model.monitors[primary].deviceName;
    views.SettingsChanged(SettingsChange::ScreensListed);
    // The unplugged screen may have taken the caption with it: a layout that
    // now lies outside every screen comes back onto the new target, so the
    // operator is never left with a caption nobody can see.
    StoreActiveLayout(model, s.direction);
    const RECT work = model.monitors[primary].workArea;
    for (ScrollDirection d : {ScrollDirection::Horizontal, ScrollDirection::Vertical}) {
        // A layout is brought onto the primary work area, with the new monitor list passed along.
        LayoutOf(model, d) = BringLayoutOntoScreen(LayoutOf(model, d), DockOf(model, d), work, model.monitors);
    }
    LoadActiveLayout(s, LayoutOf(model, s.direction));
    // settings.monitor already names the primary, so the old index equals the target and the
    // layouts are only fitted, not carried across.
    MoveCaptionToScreen(model, views, static_cast<int>(primary));
    SaveSettings(model);  // everything but the stand-in, which the file never holds
}

std::wstring StoredTargetScreen(const Model& model) {
    // Read straight from the file. It is empty when the scroll section has no monitor value.
    return ReadSettingsDocument(model.settingsPath).Value(L"scroll", L"monitor").value_or(L"");
}

bool StartOnAttachedScreen(Model& model, const std::wstring& stored) {
    AppSettings& s = model.settings;
    // False when no monitors are listed, nothing was stored, a screen is already away, or the
    // stored screen is attached.
    if (model.monitors.empty() || stored.empty() || model.chosenScreenAway) return false;
    for (const MonitorEntry& m : model.monitors) {
        if (lstrcmpiW(m.deviceName.c_str(), stored.c_str()) == 0) return false;
    }
    // Its place and size are unknown: it is known again by its name only.
    StoreActiveLayout(model, s.direction);
    RecordDockOffset(model, s.direction);
    // The rectangle is left zeroed because only the name is known.
    model.chosenScreenAway = ChosenScreen{stored, RECT{}, model.directions};
    const size_t primary = PrimaryIndex(model);
    const RECT work = model.monitors[primary].workArea;
    for (ScrollDirection d : {ScrollDirection::Horizontal, ScrollDirection::Vertical}) {
        LayoutOf(model, d) = BringLayoutOntoScreen(LayoutOf(model, d), DockOf(model, d), work, model.monitors);
    }
    s.monitor = model.monitors[primary].deviceName;
    LoadActiveLayout(s, LayoutOf(model, s.direction));
    // Nothing is saved here, and the file keeps the stored screen until a save writes the away
    // record.
    FitLayoutsInTarget(model);
    LogEvent(L"所选屏幕 " + model.chosenScreenAway->deviceName +
             L" 未连接，字幕暂时显示在主屏（不保存此变动），该屏幕连接后自动回到它");
    return true;
}

std::wstring ChosenScreenAwayNote(const Model& model) {
    if (!model.chosenScreenAway) return L"";
    return L"目标屏幕未连接，字幕暂时显示在主屏；该屏幕连接后自动回到它";
}

void KeepUsableHotkeys(Model& model) {
    for (int id = 1; id <= kHotkeyCount; ++id) {
        std::wstring& text = HotkeyTextOf(model.settings, id);
        // Any text that does not parse as a hotkey reverts to that id's default.
        if (!ParseHotkey(text).valid) text = DefaultHotkeyText(id);
    }
}

void ApplyHotkeyTexts(Model& model, Views& views, const std::array<std::wstring, kHotkeyCount>& texts) {
    for (int id = 1; id <= kHotkeyCount; ++id) {
        // Ids run from 1, and the texts array is indexed from 0.
        const std::wstring text = TrimText(texts[static_cast<size_t>(id - 1)]);
        HotkeyTextOf(model.settings, id) = text.empty() ? DefaultHotkeyText(id) : text;
    }
    KeepUsableHotkeys(model);
    views.SettingsChanged(SettingsChange::Hotkeys);
    SaveSettings(model);
}

void TogglePlayback(Model& model, Views& views) {
    // Recorded on every toggle. Neither this nor the pause state is saved.
    model.playbackEverToggled = true;
    model.paused = !model.paused;
    LogEvent(model.paused ? L"暂停播放" : L"开始播放");
    views.PlaybackChanged();
}
