// The real program started with a list of 1,000 entries: how long from the
// process's start until its control panel is shown (the list loaded and the
// table filled by then). Each run ends the program before the next one.
// Beside it, what any program pays here before its first window shows (this
// benchmark started again, showing a plain window), and the program's own
// start-up steps timed one by one in a fresh process.
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BenchList.h"
#include "BenchTiming.h"
#include "app/AppState.h"
#include "app/ListFileWatch.h"
#include "app/Startup.h"
#include "core/list/ListFile.h"
#include "ui/caption/Caption.h"
#include "ui/panel/ControlPanel.h"

namespace {

constexpr wchar_t kPlainWindowClass[] = L"VelmaroBenchPlainWindow";

struct PanelSearch {
    DWORD process = 0;
    const wchar_t* windowClass = L"VelmaroControlPanel";
    bool shown = false;
};

BOOL CALLBACK FindShownPanel(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<PanelSearch*>(data);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    wchar_t className[64] = {};
    GetClassNameW(window, className, 64);
    if (process == search->process && IsWindowVisible(window) && wcscmp(className, search->windowClass) == 0) {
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

// Milliseconds until a window of `windowClass` shows; negative when none did.
double StartUntilShown(const std::wstring& exe, const std::wstring& arguments, const wchar_t* windowClass) {
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    std::wstring command = L"\"" + exe + L"\" " + arguments;
    const double start = NowMs();
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        return -1;
    }
    PanelSearch search{process.dwProcessId, windowClass, false};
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
    auto median = [](const char* name, auto start) {
        std::vector<double> times;
        for (int run = 0; run < 5; ++run) {
            const double ms = start();
            if (ms >= 0) times.push_back(ms);
        }
        if (times.empty()) return;
        std::sort(times.begin(), times.end());
        PrintFigure(name, times[times.size() / 2], "ms");
    };
    median("start_to_panel_shown_1000", [&] { return StartUntilShown(exe, L"", L"VelmaroControlPanel"); });
    const std::wstring self = FolderOfThisProgram() + L"\\velmaro_bench.exe";
    median("start_to_plain_window_shown", [&] { return StartUntilShown(self, L"--plain-window", kPlainWindowClass); });

    // The steps print their own figures, from a process of their own.
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    std::wstring command = L"\"" + self + L"\" --startup-steps \"" + folder + L"\"";
    if (CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        WaitForSingleObject(process.hProcess, 60000);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
}

int ShowPlainWindow() {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kPlainWindowClass;
    RegisterClassW(&windowClass);
    HWND window = CreateWindowExW(0, kPlainWindowClass, L"plain", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr, nullptr,
                                  windowClass.hInstance, nullptr);
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
    return 0;
}

// The program's start-up in its order, each step timed, in this fresh process.
int TimeStartupSteps(const std::wstring& folder) {
    FILETIME created{}, exited{}, kernel{}, user{}, now{};
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    GetSystemTimeAsFileTime(&now);
    auto ticks = [](const FILETIME& t) { return (static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
    PrintFigure("startup_step_process_until_main", static_cast<double>(ticks(now) - ticks(created)) / 10000.0, "ms");

    g_app.instance = GetModuleHandleW(nullptr);
    g_app.model.programFolder = folder;
    g_app.model.listPath = folder + L"\\donations.txt";
    g_app.model.settingsPath = folder + L"\\settings.ini";
    auto step = [](const char* name, auto work) {
        const double start = NowMs();
        work();
        PrintFigure(name, NowMs() - start, "ms");
    };
    step("startup_step_platform", [] { StartPlatform(g_app.instance); });
    step("startup_step_load_settings_and_list_1000", [] { LoadStartupData(); });
    step("startup_step_register_classes", [] { RegisterWindowClasses(); });
    step("startup_step_create_panel", [] { CreatePanelWindow(); });
    step("startup_step_show_and_paint_panel", [] { ShowPanelWindow(SW_SHOW); });
    step("startup_step_create_caption_after_panel_shown", [] { CreateCaptionWindowAndFont(); });
    step("startup_step_saver_and_watcher", [] {
        WriteListChangesInBackground();
        WatchListFile();
    });
    g_app.listWatch->Stop();
    g_app.model.listSaver.reset();
    g_app.model.exiting = true;
    DestroyWindow(g_app.caption->window);
    DestroyWindow(g_app.panel->window);
    return 0;
}
