#include "app/Startup.h"

#include "ui/ProgramIcon.h"

#include <objidl.h>  // before gdiplus.h, which needs PROPID
#include <gdiplus.h>
#include <commctrl.h>

#include "app/Accelerators.h"
#include "app/AppState.h"
#include "app/ListFileWatch.h"
#include "ui/caption/Caption.h"
#include "platform/Dpi.h"
#include "commands/ExitCommands.h"
#include "app/MessageLoop.h"
#include "app/SingleInstance.h"
#include "ui/tray/Tray.h"
#include "ui/caption/CaptionFont.h"
#include "ui/caption/CaptionPlacement.h"
#include "ui/caption/CaptionWindow.h"
#include "ui/caption/LayeredRenderer.h"
#include "ui/caption/composition/CompositionRenderer.h"
#include "ui/caption/Monitors.h"
#include "commands/ListCommands.h"
#include "commands/ListStore.h"
#include "commands/OutsideChanges.h"
#include "ui/panel/ControlPanel.h"
#include "app/ProgramViews.h"
#include "ui/panel/StatusLine.h"
#include "core/Version.h"
#include "platform/CommonControls.h"
#include "platform/EventLog.h"
#include "platform/FileIo.h"
#include "platform/LogLine.h"
#include "platform/GdiplusLibrary.h"
#include "platform/SystemLibrary.h"
#include "platform/SystemTimer.h"
#include "commands/SettingsCommands.h"
#include "app/Hotkeys.h"

std::wstring ProgramFolderFromModulePath(std::wstring_view path) {
    const size_t separator = path.find_last_of(L"\\/");
    if (separator == std::wstring_view::npos) return L".";
    return std::wstring(path.substr(0, separator));
}

void StartPlatform(HINSTANCE instance) {
    g_app.instance = instance;
    LARGE_INTEGER frequency{};
    QueryPerformanceFrequency(&frequency);
    g_app.caption->counterFrequency = frequency.QuadPart;
    // The 1 ms resolution is held while the caption plays (TimerResolutionHold).
    if (!KeepTimerResolutionWhenCovered()) {
        LogEvent(L"无法关闭 Windows 对计时器精度的节流（Windows 错误 " + std::to_wstring(GetLastError()) +
                 L"；Windows 10 及更早版本无此功能）");
    }

    MakeProcessDpiAware();
    g_app.panel->dpiScale = DpiScaleFromDpi(SystemDpi());

    InitialiseCommonControls();
}

void InitialiseCommonControls() {
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof(controls);
    controls.dwICC = ICC_LISTVIEW_CLASSES | ICC_BAR_CLASSES | ICC_UPDOWN_CLASS | ICC_STANDARD_CLASSES;
    comctl::InitCommonControlsEx(&controls);
}

void FindProgramFiles() {
    wchar_t modulePath[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(nullptr, modulePath, MAX_PATH);
    g_app.model.programFolder = ProgramFolderFromModulePath(std::wstring_view(modulePath, length));
    g_app.model.listPath = g_app.model.programFolder + L"\\donations.txt";
    g_app.model.settingsPath = g_app.model.programFolder + L"\\settings.ini";
}

void LoadStartupData() {
    RefreshMonitorList(g_app.model);
    g_app.model.settings = MakeDefaultSettings(g_app.model);
    g_app.model.directions = MakeDefaultDirectionRecords(PrimaryWorkArea(g_app.model));
    LoadSettings(g_app.model);
    StartOnAttachedScreen(g_app.model, StoredTargetScreen(g_app.model));
    LoadDonationList(g_app.model);
}

void RegisterWindowClasses() {
    InitialiseCommonControls();  // the panel's controls are of these classes
    HICON icon = LoadProgramIcon(g_app.instance, GetSystemMetrics(SM_CXICON));
    RegisterCaptionWindowClass(g_app.instance, icon);
    RegisterLargeCheckboxClass(g_app.instance);
    RegisterControlPanelClass(g_app.instance, icon);
}

namespace {

void GiveBigIcon(HWND window) {
    if (window) SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(LoadProgramIcon(g_app.instance, GetSystemMetrics(SM_CXICON))));
}

}  // namespace

void CreateMainWindows() {
    CreatePanelWindow();
    CreateCaptionWindowAndFont();
}

void CreateCaptionWindowAndFont() {
    // The composition renderer first; where it cannot start (Wine has no
    // DirectComposition) the caption window turns layered at creation.
    SetCaptionRenderers(*g_app.caption, g_app.caption->composition.get(), &g_app.caption->layered);
    g_app.caption->window = CreateCaptionWindow(*g_app.caption, g_app.instance);
    g_app.caption->operatorWindow = g_app.panel->window;
    GiveBigIcon(g_app.caption->window);
    RebuildCaptionFont(*g_app.caption);
}

namespace {

// Where the panel stood when the program last ended, when a screen still
// shows it; else on the primary screen, clear of the caption's band, so that
// the caption (above every window) hides none of it.
RECT PanelOpening() {
    const RECT clear = AreaClearOfBand(PrimaryWorkArea(g_app.model), ActiveCaptionRect(g_app.model.settings));
    return PanelOpeningRect(g_app.model.panelPlace, g_app.model.monitors, ControlPanelRect(clear, g_app.panel->dpiScale));
}

}  // namespace

void CreatePanelWindow() {
    g_app.panel->icon = LoadProgramIcon(g_app.instance, ScaleLogical(28, g_app.panel->dpiScale));
    g_app.panel->window = CreateControlPanel(*g_app.panel, g_app.instance, PanelOpening());
    GiveBigIcon(g_app.panel->window);
    // A copy run as administrator still hears a second, ordinary start asking it to come forward.
    if (g_app.panel->window) ChangeWindowMessageFilterEx(g_app.panel->window, ShowPanelMessage(), MSGFLT_ALLOW, nullptr);
    const std::wstring note = StartupNote();
    if (!note.empty()) SetStatusText(*g_app.panel, note, true);
}

std::wstring StartupNote() {
    return JoinedStatus(JoinedStatus(ListStartupStatus(g_app.model), SessionFallbackNote(g_app.model.listPath)),
                        ChosenScreenAwayNote(g_app.model));
}

// List changes are written on a worker thread; the panel hears when each
// write is done.
void WriteListChangesInBackground() {
    HWND panel = g_app.panel->window;
    g_app.model.listSaver = std::make_unique<ListSaver>([panel] { PostMessageW(panel, kListSavedMessage, 0, 0); });
}

// Another program's change to the list file shows up within about a second.
void WatchListFile() {
    ListFileWatcher::Callbacks callbacks;
    callbacks.prepare = [](std::wstring& unit, ListFileStamp& known) {
        if (!WatchesForOutsideChanges(g_app.model)) return false;
        unit = g_app.model.settings.amountUnit;
        known = g_app.model.listFile.stamp;
        return true;
    };
    callbacks.writing = [] { return g_app.model.listFile.saving; };
    callbacks.apply = [](ListFileRead&& read) {
        const OutsideChange change = TakeInListFileRead(g_app.model, *g_app.views, std::move(read));
        return change == OutsideChange::Unreadable || change == OutsideChange::Deferred;
    };
    callbacks.everySecond = [] { WriteListWaitingForItsFile(g_app.model, *g_app.views); };
    callbacks.watchLost = [](DWORD error) {
        g_app.views->Status(L"名单所在文件夹已无法监视（Windows 错误 " + std::to_wstring(error) +
                                L"），其他程序对名单的修改将在下次操作时发现",
                            true);
    };
    g_app.listWatch->Start(g_app.instance, g_app.model.listPath, std::move(callbacks));
    TakeInOutsideChange(g_app.model, *g_app.views);  // a change made since start-up read the file
}

void ShowMainWindows(int showCommand) {
    ShowCaptionWindow();
    ShowPanelWindow(showCommand);
}

void ShowCaptionWindow() {
    if (!g_app.caption->window) return;
    ShowWindow(g_app.caption->window, g_app.model.paused ? SW_HIDE : SW_SHOWNOACTIVATE);
    UpdateWindow(g_app.caption->window);
}

void ShowPanelWindow(int showCommand) {
    if (!g_app.panel->window) return;
    const bool ordinary = showCommand == SW_SHOWNORMAL || showCommand == SW_SHOWDEFAULT || showCommand == SW_SHOW;
    if (ordinary && g_app.model.panelPlace.known && g_app.model.panelPlace.maximized) showCommand = SW_SHOWMAXIMIZED;
    ShowWindow(g_app.panel->window, showCommand);
    UpdateWindow(g_app.panel->window);
}

void ShutdownPlatform() {
    SaveSettings(g_app.model);
    g_app.caption->layered.Release();
    g_app.accelerators.reset();
    g_app.caption->font.reset();
    g_app.timerResolution->Follow(false);
}

namespace {

// "10.0.19045" as the system reports it (not the compatibility shim's answer).
std::wstring WindowsVersionText() {
    using GetVersionFunction = LONG(WINAPI*)(OSVERSIONINFOW*);
    const auto getVersion = reinterpret_cast<GetVersionFunction>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "RtlGetVersion")));
    OSVERSIONINFOW version{};
    version.dwOSVersionInfoSize = sizeof(version);
    if (!getVersion || getVersion(&version) != 0) return L"版本未知";
    return std::to_wstring(version.dwMajorVersion) + L"." + std::to_wstring(version.dwMinorVersion) + L"." +
           std::to_wstring(version.dwBuildNumber);
}

void LogStart(bool lastRunUnfinished) {
    LogEvent(std::wstring(L"Velmaro " VELMARO_VERSION_WTEXT) + kLogStartMark + g_app.model.programFolder + L" · Windows " +
             WindowsVersionText() + L" · DPI " + std::to_wstring(static_cast<int>(g_app.panel->dpiScale * 96 + 0.5)) +
             L" · 屏幕 " + ScreensText(g_app.model.monitors) + L" · 名单 " + std::to_wstring(g_app.model.list.size()) + L" 条");
    if (lastRunUnfinished) LogEvent(L"上次运行未正常结束（日志中没有它的结束记录：程序崩溃、被强行结束或断电）");
}

// Read before this run adds a line of its own.
bool LastRunInLogUnfinished(const std::wstring& logPath) {
    std::string log;
    return !logPath.empty() && ReadWholeFile(logPath, log) && LastRunUnfinished(log);
}

}  // namespace

// A combination another program holds would otherwise fail silently on the night.
void TellHeldHotkeys() {
    const std::wstring held = HeldHotkeysText(g_app.model);
    if (!held.empty()) SetStatusText(*g_app.panel, JoinedStatus(StartupNote(), held), true);
}

// The panel is made of common controls and the caption is drawn with GDI+:
// without either there is nothing to show, so the operator is told why.
bool SystemComponentsOrExplain() {
    std::wstring missing;
    if (LoadCommonControls(missing) && LoadGdiplus(missing)) return true;
    const std::wstring text = L"无法加载系统组件 " + missing + L"，程序无法启动。\n请确认 Windows 系统文件完好。";
    MessageBoxW(nullptr, text.c_str(), L"Velmaro", MB_ICONERROR | MB_OK);
    return false;
}

int RunVelmaro(HINSTANCE instance, int showCommand) {
    if (!SystemComponentsOrExplain()) return 1;
    // Before anything else is made: a second start in the same folder only
    // brings the running program forward.
    FindProgramFiles();
    UniqueHandle folderClaim;
    if (!ClaimProgramFolder(g_app.model.programFolder, folderClaim)) {
        // Ending without a word would look as if the double-click was lost.
        if (!BringFirstInstanceForward(g_app.model.programFolder)) {
            MessageBoxW(nullptr,
                        L"Velmaro 已在此文件夹中运行，但它的控制面板没有响应。\n请稍候再打开；若一直如此，可在任务管理器中结束 "
                        L"velmaro.exe 后重新打开。",
                        L"Velmaro", MB_ICONWARNING | MB_OK);
        }
        return 0;
    }
    // Beside the program, or in %LOCALAPPDATA%\Velmaro when its folder cannot be written.
    const bool lastRunUnfinished = LastRunInLogUnfinished(StartEventLog(g_app.model.programFolder, LocalAppDataLogFolder()));
    // Ends after ShutdownPlatform has released the caption's GDI+ objects.
    GdiplusSession gdiplus;
    StartPlatform(instance);
    LoadStartupData();
    LogStart(lastRunUnfinished);
    RegisterWindowClasses();
    CreatePanelWindow();
    // The operator sees the panel first: the caption's window and graphics
    // devices are needed only once it plays, and are ready before any key is read.
    ShowPanelWindow(showCommand);
    CreateCaptionWindowAndFont();
    WriteListChangesInBackground();
    WatchListFile();
    AddTrayIconOrRetry(g_app.panel->window, g_app.instance, g_app.panel->notifyIcon, g_app.panel->trayAddTries);
    KeepUsableHotkeys(g_app.model);
    RegisterHotkeys(g_app);
    TellHeldHotkeys();
    g_app.accelerators.reset(CreateAltAcceleratorTable());
    if (g_app.caption->window) ApplyCaptionPlacement(*g_app.caption);
    ShowCaptionWindow();
    RunMessageLoop(g_app);
    ShutdownPlatform();
    LogEvent(kLogEndText);
    StopEventLog();
    return 0;
}
