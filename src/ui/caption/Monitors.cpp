/*
 * Lists the desktop's monitors and answers questions about the model's target screen from that
 * list. The enumeration callback fills a vector passed through its LPARAM, and the result is
 * sorted by device name before it reaches the model. Scale and refresh interval are both looked up
 * by the model's target index.
 */
#include "ui/caption/Monitors.h"
#include "model/Model.h"
#include "commands/SettingsCommands.h"

#include <algorithm>


namespace {

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
    // The LPARAM is the address of the vector AttachedMonitors passes in.
    auto* list = reinterpret_cast<std::vector<MonitorEntry>*>(data);
    MONITORINFOEXW info{};
    info.cbSize = sizeof(info);
    if (GetMonitorInfoW(monitor, &info)) {
        MonitorEntry entry;
        entry.handle = monitor;
        entry.monitorRect = info.rcMonitor;
        entry.workArea = info.rcWork;
        entry.deviceName = info.szDevice;
        entry.primary = (info.dwFlags & MONITORINFOF_PRIMARY) != 0;
        DEVMODEW mode{};
        mode.dmSize = sizeof(mode);
        // When the current display settings cannot be read, refreshHz keeps the entry's default
        // rather than a guessed rate.
        if (EnumDisplaySettingsW(info.szDevice, ENUM_CURRENT_SETTINGS, &mode)) entry.refreshHz = mode.dmDisplayFrequency;
        list->push_back(std::move(entry));
    }
    return TRUE;  // a monitor that cannot be read never stops the enumeration
}

}  // namespace


std::vector<MonitorEntry> AttachedMonitors() {
    std::vector<MonitorEntry> monitors;
    EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&monitors));
    SortMonitorsByDeviceName(monitors);
    return monitors;
}

void RefreshMonitorList(Model& model) { model.monitors = AttachedMonitors(); }


double ScreenScale(const Model& model) { return ScreenScaleIn(model.monitors, TargetMonitorIndex(model)); }

double TargetRefreshIntervalMs(const Model& model) {
    const int target = TargetMonitorIndex(model);
    // A negative index, or one past the end (for example after a monitor is detached), passes 0
    // Hz, which means an unknown rate.
    const bool known = target >= 0 && static_cast<size_t>(target) < model.monitors.size();
    return RefreshIntervalMs(known ? model.monitors[static_cast<size_t>(target)].refreshHz : 0);
}
