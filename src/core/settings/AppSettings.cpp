/*
 * Helpers around the settings record. They build default per-direction geometry, choose a target
 * monitor and record a dock offset. ActiveLayout and LoadActiveLayout copy the same six geometry
 * fields out of and into the record, so one undoes the other. The hotkey functions map an id to
 * its text field.
 */
#include "core/settings/AppSettings.h"

DirectionRecords MakeDefaultDirectionRecords(const RECT& p) {
    DirectionRecords records;
    const int width = p.right - p.left;
    const int height = p.bottom - p.top;
    // Example: a work area of 0,0,1920,1040 gives a horizontal strip 1920 by 128 at y 912, and a
    // vertical layout covering the whole area.
    records.layouts[0] = DirectionLayout{p.left, p.bottom - 128, width, 128, 10, 3};
    records.layouts[1] = DirectionLayout{p.left, p.top, width, height, 30, 3};
    records.docks[0] = DockState{DockEdge::Bottom, 70, 0};
    records.docks[1] = DockState{DockEdge::Top, 70, 0};
    records.lastAppliedDirection = ScrollDirection::Horizontal;
    return records;
}

int TargetMonitorIndexIn(const std::vector<MonitorEntry>& monitors, const std::wstring& monitor, HMONITOR nearest) {
    for (size_t i = 0; i < monitors.size(); ++i) {
        if (lstrcmpiW(monitors[i].deviceName.c_str(), monitor.c_str()) == 0) return static_cast<int>(i);
    }
    for (size_t i = 0; i < monitors.size(); ++i) {
        // A name match always wins over the nearest handle, and a null nearest handle skips this
        // pass.
        if (nearest && monitors[i].handle == nearest) return static_cast<int>(i);
    }
    for (size_t i = 0; i < monitors.size(); ++i) {
        if (monitors[i].primary) return static_cast<int>(i);
    }
    return monitors.empty() ? -1 : 0;
}

RECT ActiveCaptionRect(const AppSettings& s) { return RECT{s.x, s.y, s.x + s.width, s.y + s.height}; }

DirectionLayout ActiveLayout(const AppSettings& s) {
    return DirectionLayout{s.x, s.y, s.width, s.height, s.nameAmountGap, s.speed};
}

void LoadActiveLayout(AppSettings& s, const DirectionLayout& l) {
    s.x = l.x;
    s.y = l.y;
    s.width = l.width;
    s.height = l.height;
    s.nameAmountGap = l.nameAmountGap;
    s.speed = l.speed;
}

void RecordDockOffsetIn(DockState& dock, const AppSettings& s, const RECT& w) {
    if (dock.edge == DockEdge::Bottom) {
        // Example: a work-area bottom of 1040 and a caption at y 900 that is 128 high leave a
        // bottom offset of 12.
        dock.bottomOffset = w.bottom - (s.y + s.height);
    } else {
        dock.topOffset = s.y - w.top;
    }
}

const std::wstring& HotkeyTextOf(const AppSettings& s, int id) {
    switch (id) {
        case 1: return s.value;
        case 2: return s.horizontal;
        case 3: return s.vertical;
        // Any id other than 1, 2 or 3 reaches the pause text.
        default: return s.pause;
    }
}

std::wstring& HotkeyTextOf(AppSettings& s, int id) {
    // Reuses the const switch. The reference points into s, which is not const here, so writing
    // through it is allowed.
    return const_cast<std::wstring&>(HotkeyTextOf(static_cast<const AppSettings&>(s), id));
}
