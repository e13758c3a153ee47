// The real program started with a list of 1,000 entries: how long from the
// process's start until its control panel is shown (the list loaded and the
// table filled by then). Each run ends the program before the next one.
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BenchList.h"
#include "BenchTiming.h"
#include "core/list/ListFile.h"

namespace {

struct PanelSearch {
    DWORD process = 0;
    bool shown = false;
};

BOOL CALLBACK FindShownPanel(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<PanelSearch*>(data);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    wchar_t className[64] = {};
    GetClassNameW(window, className, 64);
    if (process == search->process && IsWindowVisible(window) && wcscmp(className, L"VelmaroControlPanel") == 0) {
        search->shown = true;
        return FALSE;
    }
    return TRUE;
}

std::wstring FolderOfThisProgram() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    const std::wstring full = path;
    return full.substr(0, full.find_last_of(L'\\'));
}

// Milliseconds until the panel shows; a negative value when it never did.
double StartUntilPanelShown(const std::wstring& exe) {
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    std::wstring command = L"\"" + exe + L"\"";
    const double start = NowMs();
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        return -1;
    }
    PanelSearch search{process.dwProcessId, false};
    double shown = -1;
    while (NowMs() - start < 30000) {
        EnumWindows(FindShownPanel, reinterpret_cast<LPARAM>(&search));
        if (search.shown) {
            shown = NowMs() - start;
            break;
        }
        Sleep(1);
    }
    // One program per folder: this one ends before the next starts.
    TerminateProcess(process.hProcess, 0);
    WaitForSingleObject(process.hProcess, 10000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return shown;
}

}  // namespace

void RunStartupBenchmarks() {
    const std::wstring folder = MakeBenchFolder(L"startup");
    const std::wstring exe = folder + L"\\velmaro.exe";
    if (!CopyFileW((FolderOfThisProgram() + L"\\velmaro.exe").c_str(), exe.c_str(), FALSE)) return;
    FillBenchList(1000);
    WriteDonationListFile(g_app.model.list, folder + L"\\donations.txt");
    std::vector<double> times;
    for (int run = 0; run < 5; ++run) {
        const double ms = StartUntilPanelShown(exe);
        if (ms >= 0) times.push_back(ms);
    }
    if (times.empty()) return;
    std::sort(times.begin(), times.end());
    PrintFigure("start_to_panel_shown_1000", times[times.size() / 2], "ms");
}
