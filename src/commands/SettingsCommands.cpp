#include "commands/SettingsCommands.h"

#include <algorithm>

#include "platform/EventLog.h"

RECT PrimaryWorkArea(const Model& model) {
    for (const MonitorEntry& entry : model.monitors) {
        if (entry.primary) return entry.workArea;
    }
    if (!model.monitors.empty()) return model.monitors.front().workArea;
    RECT area{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    return area;
}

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
    if (!model.monitors.empty()) settings.monitor = model.monitors.front().deviceName;
    return settings;
}

int TargetMonitorIndex(const Model& model) {
    const RECT caption = ActiveCaptionRect(model.settings);
    return TargetMonitorIndexIn(model.monitors, model.settings.monitor, MonitorFromRect(&caption, MONITOR_DEFAULTTONEAREST));
}

RECT TargetWorkArea(const Model& model) {
    const int index = TargetMonitorIndex(model);
    return index >= 0 ? model.monitors[static_cast<size_t>(index)].workArea : PrimaryWorkArea(model);
}

void StoreActiveLayout(Model& model, ScrollDirection d) {
    model.directions.layouts[static_cast<size_t>(DirectionIndex(d))] = ActiveLayout(model.settings);
}

namespace {

DirectionLayout& LayoutOf(Model& model, ScrollDirection d) {
    return model.directions.layouts[static_cast<size_t>(DirectionIndex(d))];
}

DockState& DockOf(Model& model, ScrollDirection d) { return model.directions.docks[static_cast<size_t>(DirectionIndex(d))]; }

}  // namespace

void RecordDockOffset(Model& model, ScrollDirection d) {
    RecordDockOffsetIn(model.directions.docks[static_cast<size_t>(DirectionIndex(d))], model.settings,
                       TargetWorkArea(model));
}

namespace {

// Both directions' layouts inside the target screen's work area (the
// active one as the fields hold it). True when any of them moved.
bool FitLayoutsInTarget(Model& model) {
    AppSettings& s = model.settings;
    StoreActiveLayout(model, s.direction);
    const RECT work = TargetWorkArea(model);
    bool moved = false;
    for (ScrollDirection d : {ScrollDirection::Horizontal, ScrollDirection::Vertical}) {
        const DirectionLayout fitted = FitLayoutInWorkArea(LayoutOf(model, d), DockOf(model, d), work);
        const DirectionLayout& before = LayoutOf(model, d);
        moved = moved || fitted.x != before.x || fitted.y != before.y || fitted.width != before.width ||
                fitted.height != before.height;
        LayoutOf(model, d) = fitted;
    }
    LoadActiveLayout(s, LayoutOf(model, s.direction));
    return moved;
}

}  // namespace

void LoadSettings(Model& model) {
    ReadSettings(ReadSettingsDocument(model.settingsPath), model.monitors, PrimaryWorkArea(model), model.settings,
                 model.directions);
}

void KeepMinimumCaptionHeight(Model& model, int minimumHeight) {
    AppSettings& s = model.settings;
    if (s.direction != ScrollDirection::Horizontal || s.height >= minimumHeight) return;
    const VerticalSpan span = GrowToMinimumHeight(s.y, s.height, minimumHeight, TargetWorkArea(model));
    s.y = span.y;
    s.height = span.height;
    StoreActiveLayout(model, ScrollDirection::Horizontal);
    RecordDockOffset(model, ScrollDirection::Horizontal);
}

bool SaveSettings(Model& model, const SettingsFileOps& ops) {
    StoreActiveLayout(model, model.settings.direction);
    RecordDockOffset(model, model.settings.direction);
    if (WriteSettingsFile(model.settings, model.directions, model.settingsPath, ops)) return true;
    LogEvent(L"设置保存失败（Windows 错误 " + std::to_wstring(GetLastError()) + L"）：settings.ini 未改动");
    return false;
}

void SwitchDirection(Model& model, Views& views, ScrollDirection d) {
    AppSettings& s = model.settings;
    if (d == s.direction) return;
    StoreActiveLayout(model, s.direction);
    RecordDockOffset(model, s.direction);
    s.direction = d;
    model.directions.lastAppliedDirection = d;
    LoadActiveLayout(s, model.directions.layouts[static_cast<size_t>(DirectionIndex(d))]);
    // Placing the caption may still raise its height to fit the font: save after.
    views.SettingsChanged(SettingsChange::Direction);
    SaveSettings(model);
}

void RestoreDefaultSettings(Model& model, Views& views) {
    model.settings = MakeDefaultSettings(model);
    model.directions = MakeDefaultDirectionRecords(PrimaryWorkArea(model));
    LoadActiveLayout(model.settings, model.directions.layouts[0]);
    FitLayoutsInTarget(model);
    views.SettingsChanged(SettingsChange::Everything);
    SaveSettings(model);
}

void ConfirmRestoreDefaults(Model& model, Views& views) {
    if (views.Confirm(ConfirmKind::RestoreDefaults)) RestoreDefaultSettings(model, views);
}

bool ApplySettings(Model& model, Views& views, const AppSettings& read) {
    model.settings = read;
    AppSettings& s = model.settings;
    const ScrollDirection previous = model.directions.lastAppliedDirection;
    const bool directionChanged = s.direction != previous;
    if (directionChanged) {
        StoreActiveLayout(model, previous);
        RecordDockOffset(model, previous);
        model.directions.lastAppliedDirection = s.direction;
        LoadActiveLayout(s, model.directions.layouts[static_cast<size_t>(DirectionIndex(s.direction))]);
    } else {
        StoreActiveLayout(model, s.direction);
        RecordDockOffset(model, s.direction);
    }
    views.SettingsChanged(directionChanged ? SettingsChange::AppliedNewDirection : SettingsChange::Applied);
    return SaveSettings(model);
}

bool ChangeSettings(Model& model, Views& views, SettingsChange what, const std::function<void(AppSettings&)>& change) {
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
    DockState& dock = model.directions.docks[static_cast<size_t>(DirectionIndex(s.direction))];
    dock.edge = edge;
    s.y = edge == DockEdge::Top ? work.top + dock.topOffset : work.bottom - s.height - dock.bottomOffset;
    FitLayoutsInTarget(model);
    views.SettingsChanged(SettingsChange::Placement);
    return SaveSettings(model);
}

void MoveCaption(Model& model, Views& views, POINT topLeft) {
    AppSettings& s = model.settings;
    s.x = topLeft.x;
    s.y = topLeft.y;
    StoreActiveLayout(model, s.direction);
    RecordDockOffset(model, s.direction);
    views.SettingsChanged(SettingsChange::Moved);
}

void SelectTargetScreen(Model& model, Views& views, int index) {
    if (index < 0 || static_cast<size_t>(index) >= model.monitors.size()) return;
    AppSettings& s = model.settings;
    const int old = TargetMonitorIndex(model);
    StoreActiveLayout(model, s.direction);
    RecordDockOffset(model, s.direction);
    const MonitorEntry& target = model.monitors[static_cast<size_t>(index)];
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
    SaveSettings(model);
}

void TakeInScreens(Model& model, Views& views, std::vector<MonitorEntry> monitors) {
    AppSettings& s = model.settings;
    const std::wstring previous = s.monitor;
    model.monitors = std::move(monitors);
    const bool stillThere = model.monitors.empty() ||
                            std::any_of(model.monitors.begin(), model.monitors.end(), [&](const MonitorEntry& m) {
                                return lstrcmpiW(m.deviceName.c_str(), previous.c_str()) == 0;
                            });
    if (stillThere) {
        // Its work area may have changed (another resolution, a taskbar moved).
        const bool moved = !model.monitors.empty() && FitLayoutsInTarget(model);
        views.SettingsChanged(SettingsChange::ScreensListed);
        views.SettingsChanged(SettingsChange::Applied);
        if (moved) SaveSettings(model);
        return;
    }
    size_t primary = 0;
    for (size_t i = 0; i < model.monitors.size(); ++i) {
        if (model.monitors[i].primary) {
            primary = i;
            break;
        }
    }
    s.monitor = model.monitors[primary].deviceName;
    views.SettingsChanged(SettingsChange::ScreensListed);
    // The unplugged screen may have taken the caption with it: a layout that
    // now lies outside every screen comes back onto the new target, so the
    // operator is never left with a caption nobody can see.
    StoreActiveLayout(model, s.direction);
    const RECT work = model.monitors[primary].workArea;
    for (ScrollDirection d : {ScrollDirection::Horizontal, ScrollDirection::Vertical}) {
        LayoutOf(model, d) = BringLayoutOntoScreen(LayoutOf(model, d), DockOf(model, d), work, model.monitors);
    }
    LoadActiveLayout(s, LayoutOf(model, s.direction));
    SelectTargetScreen(model, views, static_cast<int>(primary));
}

void KeepUsableHotkeys(Model& model) {
    for (int id = 1; id <= kHotkeyCount; ++id) {
        std::wstring& text = HotkeyTextOf(model.settings, id);
        if (!ParseHotkey(text).valid) text = DefaultHotkeyText(id);
    }
}

void ApplyHotkeyTexts(Model& model, Views& views, const std::array<std::wstring, kHotkeyCount>& texts) {
    for (int id = 1; id <= kHotkeyCount; ++id) {
        const std::wstring text = TrimText(texts[static_cast<size_t>(id - 1)]);
        HotkeyTextOf(model.settings, id) = text.empty() ? DefaultHotkeyText(id) : text;
    }
    KeepUsableHotkeys(model);
    views.SettingsChanged(SettingsChange::Hotkeys);
    SaveSettings(model);
}

void TogglePlayback(Model& model, Views& views) {
    model.playbackEverToggled = true;
    model.paused = !model.paused;
    views.PlaybackChanged();
}
