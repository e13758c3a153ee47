// Timings of the donation table: a refill at 1,000 to 100,000 entries, a
// search typed at 100,000 and 1,000,000, and
// Enter in the amount box until the entry is saved and the panel repainted,
// each until everything the change left to paint in the panel is painted;
// and thirty entries typed into a list of a million.
#include <windows.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "BenchTiming.h"
#include "PaintWaits.h"
#include "app/AppState.h"
#include "app/ListFileWatch.h"
#include "ui/caption/Caption.h"
#include "ui/panel/ControlPanel.h"
#include "app/MessageLoop.h"
#include "app/Startup.h"
#include "commands/ListStore.h"
#include "commands/OutsideChanges.h"
#include "commands/SettingsCommands.h"
#include "platform/FileIo.h"
#include "app/ProgramViews.h"
#include "ui/panel/DonationTable.h"
#include "ui/panel/PanelIds.h"

namespace {

DonationList MakeTableList(size_t count) {
    static const wchar_t* const names[] = {L"张三", L"李四有限公司", L"Zhang Wei", L"北京市某某慈善基金会", L"王五"};
    static const wchar_t* const amounts[] = {L"1000元", L"1,000元", L"5万", L"1234567.5元", L"100美元"};
    DonationList list;
    for (size_t i = 0; i < count; ++i) list.push_back({std::wstring(names[i % 5]) + std::to_wstring(i), amounts[i % 5]});
    return list;
}

void DrainQueue() {
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
        if (m.message == WM_QUIT) continue;
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
}

// Everything a change left to paint in the panel and its controls, painted
// now, as the next frame would.
void PaintPanelNow() { RedrawWindow(g_app.panel->window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN); }

void BenchRefill(size_t count) {
    g_app.model.list = MakeTableList(count);
    PaintPanelNow();
    const double ms = MedianMs(9, [&](int) {
        RefreshDonationTable(*g_app.panel);
        PaintPanelNow();
    });
    char name[64];
    std::snprintf(name, sizeof name, "table_refresh_%zu", count);
    PrintFigure(name, ms, "ms");
}

void PrintCounted(const char* figure, size_t count, double value, const char* unit) {
    char name[96];
    std::snprintf(name, sizeof name, "%s_%zu", figure, count);
    PrintFigure(name, value, unit);
}

// The median and the worst of sorted times in ms, named by the two formats
// with the entry count.
void PrintMedianAndWorst(const char* medianName, const char* worstName, size_t count, const std::vector<double>& sorted) {
    char name[96];
    std::snprintf(name, sizeof name, medianName, count);
    PrintFigure(name, sorted[sorted.size() / 2], "ms");
    std::snprintf(name, sizeof name, worstName, count);
    PrintFigure(name, sorted.back(), "ms");
}

// A search typed into the box a character at a time, four deep, and taken
// back: the window thread's hold per keystroke (the box's change and the
// paint that follows), and the time until the panel shows the keystroke's
// rows, the first keystroke's (the whole list to look through) and the median.
void BenchSearchKeystrokes(size_t count) {
    g_app.model.list = MakeTableList(count);
    RefreshDonationTable(*g_app.panel);
    PaintPanelNow();
    HWND box = GetDlgItem(g_app.panel->window, kIdSearchBox);
    std::vector<double> holds;
    std::vector<double> shown;
    for (const wchar_t* typed : {L"张", L"张三", L"张三1", L"张三12", L"张三1", L"张三", L"张"}) {
        const double start = NowMs();
        SetWindowTextW(box, typed);  // the box tells the panel of the change, as typing does
        PaintPanelNow();
        holds.push_back(NowMs() - start);
        while (g_app.panel->searchedQuery != typed && NowMs() - start < 10000) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
            DrainQueue();
        }
        PaintPanelNow();
        shown.push_back(NowMs() - start);
    }
    SetWindowTextW(box, L"");
    PaintPanelNow();
    const double firstShown = shown.front();
    std::sort(holds.begin(), holds.end());
    std::sort(shown.begin(), shown.end());
    PrintMedianAndWorst("search_keystroke_%zu_window_thread", "search_keystroke_%zu_window_thread_worst", count, holds);
    PrintCounted("search_first_results_shown", count, firstShown, "ms");
    PrintCounted("search_results_shown", count, shown[shown.size() / 2], "ms");
}

// Until the saver's write of the last change is taken in.
void WaitUntilWritten() {
    while (g_app.model.listFile.saving) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
        DrainQueue();
    }
}

// One typed entry and Enter, through the program's own message routing;
// the window thread's time until the panel is painted, and the time until
// the entry is also in the file.
struct EnterTimes {
    double shown;
    double saved;
};

EnterTimes TypeAndEnter(int i) {
    HWND panel = g_app.panel->window;
    HWND amountBox = GetDlgItem(panel, kIdAmountBox);
    SetWindowTextW(GetDlgItem(panel, kIdNameBox), (L"新捐款人" + std::to_wstring(i)).c_str());
    SetWindowTextW(amountBox, L"2000");
    SetFocus(amountBox);
    MSG key{};
    key.hwnd = amountBox;
    key.message = WM_KEYDOWN;
    key.wParam = VK_RETURN;
    const double start = NowMs();
    RouteMessage(g_app, key);
    PaintPanelNow();
    const double shown = NowMs() - start;
    WaitUntilWritten();
    return {shown, NowMs() - start};
}

void ShowSavedList(size_t count) {
    g_app.model.list = MakeTableList(count);
    SaveDonationList(g_app.model);
    RefreshDonationTable(*g_app.panel);
}

// `entries` typed one after another into the list shown; their times, sorted.
struct TypedTimes {
    std::vector<double> shown;
    std::vector<double> saved;
};

TypedTimes TypeEntries(int entries) {
    TypedTimes times;
    for (int i = 0; i < entries; ++i) {
        const EnterTimes one = TypeAndEnter(i);
        times.shown.push_back(one.shown);
        times.saved.push_back(one.saved);
    }
    std::sort(times.shown.begin(), times.shown.end());
    std::sort(times.saved.begin(), times.saved.end());
    return times;
}

void BenchEnterToSaved(size_t count) {
    ShowSavedList(count);
    const TypedTimes times = TypeEntries(9);
    PrintCounted("enter_to_shown", count, times.shown[times.shown.size() / 2], "ms");
    PrintCounted("enter_to_saved_and_shown", count, times.saved[times.saved.size() / 2], "ms");
}

// Thirty entries typed into a long list: the window thread's longest hold,
// the time until each is in the file, and what the thirty undo steps cost.
void BenchLongListEvening(size_t count) {
    g_app.model.undoHistory = UndoHistory{};
    ShowSavedList(count);
    const double before = ResidentMiB();
    const TypedTimes times = TypeEntries(30);
    PrintCounted("enter_to_shown", count, times.shown[times.shown.size() / 2], "ms");
    PrintCounted("enter_window_thread_worst", count, times.shown.back(), "ms");
    PrintCounted("enter_to_saved", count, times.saved[times.saved.size() / 2], "ms");
    PrintCounted("undo_30_steps_resident_growth", count, ResidentMiB() - before, "MiB");
    PrintCounted("resident_after_30_edits", count, ResidentMiB(), "MiB");
}

// Another program rewrites the file (through a rename, from its own thread);
// the time from its write until the table shows the new entry: median and
// worst of 20, with the program's own watcher and debounce.
void BenchOutsideEditToTable(size_t count) {
    HWND table = GetDlgItem(g_app.panel->window, kIdDonationTable);
    g_app.model.list = MakeTableList(count);
    SaveDonationList(g_app.model);
    RefreshDonationTable(*g_app.panel);
    WatchListFile();
    std::vector<double> delays;
    for (int i = 0; i < 20; ++i) {
        DonationList outside = MakeTableList(count);
        outside.push_back({L"外部添加" + std::to_wstring(i), L"1元"});
        const std::string bytes = SerializeDonationList(outside);
        const std::wstring temporary = g_app.model.listPath + L".~outside";
        std::thread writer([&] {
            WriteFlushedFile(temporary, bytes);
            MoveFileExW(temporary.c_str(), g_app.model.listPath.c_str(), MOVEFILE_REPLACE_EXISTING);
        });
        writer.join();
        const double start = NowMs();
        const unsigned reloads = g_app.model.listFile.reloads;
        while (g_app.model.listFile.reloads == reloads && NowMs() - start < 5000) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
            DrainQueue();
        }
        UpdateWindow(table);
        delays.push_back(NowMs() - start);
        Sleep(50);
    }
    g_app.listWatch->Stop();
    std::sort(delays.begin(), delays.end());
    PrintMedianAndWorst("outside_edit_to_table_median_%zu", "outside_edit_to_table_worst_%zu", count, delays);
}

// Taking a large outside change in: the read and parse on the watcher's
// worker thread, and the window thread's share (the undo step, the table
// refill), during which the caption's frames wait.
void BenchOutsideReload(size_t count) {
    g_app.model.list = MakeTableList(count);
    SaveDonationList(g_app.model);
    RefreshDonationTable(*g_app.panel);
    std::vector<double> times;
    std::vector<double> readTimes;
    for (int i = 0; i < 5; ++i) {
        DonationList outside = MakeTableList(count);
        outside.Change(static_cast<size_t>(i), [&](DonationEntry& e) { e.name += L"（已更正）"; });
        WriteFlushedFile(g_app.model.listPath, SerializeDonationList(outside));
        const double readStart = NowMs();  // the watcher's worker thread does this part
        ListFileRead read = ReadListFileIfChanged(g_app.model.listPath, g_app.model.settings.amountUnit, g_app.model.listFile.stamp);
        readTimes.push_back(NowMs() - readStart);
        const double start = NowMs();
        TakeInListFileRead(g_app.model, *g_app.views, std::move(read));
        times.push_back(NowMs() - start);
    }
    std::sort(times.begin(), times.end());
    std::sort(readTimes.begin(), readTimes.end());
    char readName[64];
    std::snprintf(readName, sizeof readName, "outside_reload_read_on_worker_%zu", count);
    PrintFigure(readName, readTimes[readTimes.size() / 2], "ms");
    const double ms = times[times.size() / 2];
    char name[64];
    std::snprintf(name, sizeof name, "outside_reload_on_window_thread_%zu", count);
    PrintFigure(name, ms, "ms");
}

// Ctrl+Z held with the 撤销 button focused: forty undo steps at the
// keyboard's repeat rate (about 30 a second), through the program's own
// message routing, with the caption playing; the time from the first key
// until the panel shows the last state (no part of it waits for a paint),
// and how far that was behind the last key.
void BenchUndoBurst(size_t count) {
    constexpr int kSteps = 40;
    constexpr double kRepeatMs = 33.0;
    g_app.model.undoHistory = UndoHistory{};
    ShowSavedList(count);
    TypeEntries(kSteps);
    HWND panel = g_app.panel->window;
    HWND undo = GetDlgItem(panel, kIdUndoButton);
    SetFocus(undo);
    TogglePlayback(g_app.model, *g_app.views);  // the caption plays, as on the evening
    DrainQueue();
    WaitUntilWritten();
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    const double start = NowMs();
    double lastKey = start;
    int sent = 0;
    MSG m{};
    for (;;) {
        if (sent < kSteps && NowMs() >= start + sent * kRepeatMs) {
            // Ctrl+Z held: the repeat bit, as a held key sends it.
            PostMessageW(GetFocus(), WM_KEYDOWN, 'Z', sent == 0 ? 1 : 0x40000001);
            lastKey = NowMs();
            ++sent;
        }
        if (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
            if (m.message != WM_QUIT) RouteMessage(g_app, m);
            continue;
        }
        // The history keeps thirty steps: the keys after them find nothing to undo.
        if (sent == kSteps && g_app.model.undoHistory.undo.empty() && !WaitsForPaint(g_app.panel->window)) break;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
    }
    const double end = NowMs();
    keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);
    TogglePlayback(g_app.model, *g_app.views);
    PrintCounted("undo_burst_40_until_shown", count, end - start, "ms");
    PrintCounted("undo_burst_40_behind_last_key", count, end - lastKey, "ms");
    WaitUntilWritten();
}

// A click on a settings tab, through the message queue as the click's
// WM_COMMAND comes, until no part of the panel waits for a paint: the
// median of the three pages, each chosen three times.
void BenchPageSwitch() {
    HWND panel = g_app.panel->window;
    DrainQueue();
    std::vector<double> times;
    for (int round = 0; round < 3; ++round) {
        for (int tab : {kIdTabPosition, kIdTabHotkeys, kIdTabStyle}) {
            const double start = NowMs();
            PostMessageW(panel, WM_COMMAND, MAKEWPARAM(tab, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(panel, tab)));
            double painted = start;
            do {  // the look for waiting paints is not timed
                DrainQueue();
                painted = NowMs();
            } while (WaitsForPaint(g_app.panel->window));
            times.push_back(painted - start);
        }
    }
    std::sort(times.begin(), times.end());
    PrintFigure("page_switch_until_painted", times[times.size() / 2], "ms");
    PrintFigure("page_switch_until_painted_worst", times.back(), "ms");
}

}  // namespace

void RunTableBenchmarks() {
    const std::wstring folder = MakeBenchFolder(L"velmaro-table-bench");
    g_app.instance = GetModuleHandleW(nullptr);
    g_app.model.listPath = folder + L"\\donations.txt";
    g_app.model.settingsPath = folder + L"\\settings.ini";
    RegisterWindowClasses();
    CreateMainWindows();
    ShowWindow(g_app.panel->window, SW_SHOW);
    DrainQueue();
    BenchPageSwitch();
    for (size_t count : {1000u, 10000u, 100000u}) BenchRefill(count);
    for (size_t count : {100000u, 1000000u}) BenchSearchKeystrokes(count);
    WriteListChangesInBackground();  // as the program does
    BenchEnterToSaved(10000);
    BenchUndoBurst(10000);
    BenchLongListEvening(1000000);
    BenchOutsideEditToTable(1000);
    BenchOutsideReload(100000);
    SaveDonationList(g_app.model);
    g_app.model.listSaver.reset();
    g_app.model.exiting = true;
    DestroyWindow(g_app.caption->window);
    DestroyWindow(g_app.panel->window);
    DrainQueue();
    for (const wchar_t* file : {L"donations.txt", L"donations.txt.bak", L"settings.ini", L"donations.txt.~outside"}) {
        DeleteFileW((folder + L"\\" + file).c_str());
    }
    RemoveDirectoryW(folder.c_str());
}
