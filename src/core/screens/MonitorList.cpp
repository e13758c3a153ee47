/*
 * Turns the list of monitor records into a stable order, a height scale and display text. The sort
 * is stable, so entries with equal names keep the order they came in. The other functions only
 * read the records.
 */
#include "core/screens/MonitorList.h"

#include <algorithm>

void SortMonitorsByDeviceName(std::vector<MonitorEntry>& monitors) {
    std::stable_sort(monitors.begin(), monitors.end(),
                     [](const MonitorEntry& a, const MonitorEntry& b) { return a.deviceName < b.deviceName; });
}

double ScreenScaleIn(const std::vector<MonitorEntry>& monitors, int target) {
    // An index outside the list gives 1.0.
    if (target < 0 || static_cast<size_t>(target) >= monitors.size()) return 1.0;
    // When no entry is marked primary, the first entry serves as the primary.
    size_t primary = 0;
    for (size_t i = 0; i < monitors.size(); ++i) {
        if (monitors[i].primary) {
            primary = i;
            break;
        }
    }
    const RECT& t = monitors[static_cast<size_t>(target)].monitorRect;
    const RECT& p = monitors[primary].monitorRect;
    const int ht = t.bottom - t.top;
    const int hp = p.bottom - p.top;
    if (ht <= 0 || hp <= 0) return 1.0;
    // Example: a target 2160 high over a primary 1080 high gives 2.0. A target 4320 high over 720
    // would give 6 and is held at 4.
    return std::clamp(static_cast<double>(ht) / hp, 0.5, 4.0);
}

std::wstring MonitorListText(const MonitorEntry& entry) {
    const std::wstring& name = entry.deviceName;
    size_t digitsStart = name.size();
    while (digitsStart > 0 && name[digitsStart - 1] >= L'0' && name[digitsStart - 1] <= L'9') --digitsStart;
    std::wstring number;
    if (digitsStart == name.size()) {
        number = L"?";  // ends in a non-digit (or is empty)
    } else {
        number = name.substr(digitsStart);  // the whole name when it is all digits
    }
    std::wstring text = L"显示器 " + number;
    if (entry.primary) text += L"（主屏）";
    const RECT& r = entry.monitorRect;
    // Width and height come from the monitor rectangle, not the work area.
    text += L"  " + std::to_wstring(r.right - r.left) + L"×" + std::to_wstring(r.bottom - r.top);
    return text;
}

std::wstring ScreensText(const std::vector<MonitorEntry>& monitors) {
    if (monitors.empty()) return L"没有屏幕";
    std::wstring text;
    for (const MonitorEntry& m : monitors) {
        // The separator goes between entries only, never before the first one.
        if (!text.empty()) text += L"；";
        const RECT& r = m.monitorRect;
        text += m.deviceName + (m.primary ? L"（主屏）" : L"") + L" " + std::to_wstring(r.right - r.left) + L"×" +
                std::to_wstring(r.bottom - r.top) + L" @" + std::to_wstring(r.left) + L"," + std::to_wstring(r.top) +
                L" " + (m.refreshHz > 1 ? std::to_wstring(m.refreshHz) + L" Hz" : std::wstring(L"刷新率未知"));
    }
    return text;
}
