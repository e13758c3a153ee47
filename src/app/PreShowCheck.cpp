/*
 * Builds the pre-show check report and opens the window that shows it. RunPreShowCheck opens the
 * window with a heading and a "checking" line. It stores a finish function that, when the window
 * calls it, gathers the facts, logs each line, and returns the report text. The caption's counter
 * time is taken when the check opens, so frame presents are counted from then until finish runs,
 * over measureMs. GatherRigFacts collects the screens and which one is the target, the renderer
 * and frame period, each hotkey's text and registration error, and whether a file can be written
 * beside the list. It also records whether the display can be kept awake, the free space of the
 * list folder, and the log path.
 */
#include "app/PreShowCheck.h"

#include <cwchar>
#include <memory>

#include "app/AppState.h"
#include "commands/SettingsCommands.h"
#include "core/screens/MonitorList.h"
#include "platform/DisplayAwake.h"
#include "platform/Dpi.h"
#include "platform/EventLog.h"
#include "platform/FileIo.h"
#include "platform/LogLine.h"
#include "ui/caption/Caption.h"
#include "ui/caption/CaptionFrameClock.h"
#include "ui/caption/composition/CompositionRenderer.h"
#include "ui/check/PreShowWindow.h"
#include "ui/panel/ControlPanel.h"

namespace {

// Indexed by hotkey id minus 1, in the same order as the ids HandleHotkey handles.
constexpr const wchar_t* kHotkeyActions[kHotkeyCount] = {L"显示 / 隐藏控制面板", L"切换横向滚动", L"切换纵向滚动",
                                                         L"暂停隐藏 / 继续播放"};

std::wstring Heading() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    wchar_t text[64];
    std::swprintf(text, 64, L"演出前检查  %04u-%02u-%02u %02u:%02u:%02u", now.wYear, now.wMonth, now.wDay, now.wHour,
                  now.wMinute, now.wSecond);
    return text;
}

// A path with no separator gives ".", the current folder.
std::wstring FolderOf(const std::wstring& path) {
    const size_t separator = path.find_last_of(L"\\/");
    return separator == std::wstring::npos ? L"." : path.substr(0, separator);
}

void GatherScreens(const Model& model, RigFacts& facts) {
    const int target = TargetMonitorIndex(model);
    for (size_t i = 0; i < model.monitors.size(); ++i) {
        const MonitorEntry& m = model.monitors[i];
        ScreenFact screen;
        screen.listText = MonitorListText(m);
        screen.rect = m.monitorRect;
        screen.refreshHz = m.refreshHz;
        screen.dpi = MonitorDpi(m.handle);
        // A screen is marked as the target only when the chosen screen is present. When it is
        // away, no entry is marked and its device name is reported instead.
        screen.target = static_cast<int>(i) == target && !model.chosenScreenAway;
        facts.screens.push_back(screen);
    }
    if (model.chosenScreenAway) facts.chosenScreenAway = model.chosenScreenAway->deviceName;
}

void GatherCaption(Caption& caption, double sinceMs, RigFacts& facts) {
    if (caption.renderers.compositionReady) {
        facts.renderer = L"合成渲染器（Direct2D、DirectComposition）";
    } else {
        facts.renderer = L"分层渲染器（GDI+）";
        // A failure code of 0, or no composition object, gives the plain "cannot be used" text
        // without an HRESULT.
        const long code = caption.composition ? caption.composition->failureCode() : 0;
        facts.rendererFallback = code ? L"合成渲染器无法使用：HRESULT " + LogCode(static_cast<uint32_t>(code))
                                      : L"合成渲染器无法使用";
    }
    const double nowMs = CaptionCounterMs(caption, CaptionClockNow(caption));
    facts.periodMs = CaptionRefreshGrid(caption, nowMs).periodMs;
    facts.timingSource = RefreshSourceText(caption.refreshSource);
    // Counts presents from the moment the check opened, sinceMs, up to now.
    facts.presents = caption.presents.Since(sinceMs);
}

// While paused nothing is held: the request is made and given back again, so
// that the report says whether playing will keep the screens awake.
void GatherDisplayAwake(AppState& program, RigFacts& facts) {
    const auto how = [](DisplayAwake::Method method) {
        return method == DisplayAwake::Method::PowerRequest ? std::wstring(L"电源请求") : std::wstring(L"线程执行状态");
    };
    if (facts.playing) {
        facts.displayAwake = program.displayAwake->Held();
        facts.displayAwakeHow = how(program.displayAwake->HeldBy());
        facts.displayAwakeProblem = program.displayAwake->Fallback();
        return;
    }
    // The trial request is made and released at once, so the check leaves no display request held
    // while paused.
    DisplayAwake trial;
    trial.Follow(true);
    facts.displayAwake = trial.Held();
    facts.displayAwakeHow = how(trial.HeldBy());
    facts.displayAwakeProblem = trial.Fallback();
    trial.Release();
}

}  // namespace

// Writes a marker file beside the list and removes it again, to learn whether the list folder
// accepts writes. For "list.txt" it writes "list.txt.check.pending", moves it onto
// "list.txt.check", then deletes both. Returns 0 on success or the Windows error, with
// ERROR_WRITE_FAULT used when a failure left no error code.
unsigned long TryWritingBeside(const std::wstring& listPath) {
    const std::wstring check = listPath + L".check";
    const std::wstring pending = check + L".pending";
    unsigned long error = 0;
    if (!WriteFlushedFile(pending, "velmaro pre-show check\r\n") || !ReplaceWithPending(pending, check)) {
        error = GetLastError();
        if (error == 0) error = ERROR_WRITE_FAULT;
    }
    // Both names are removed whether or not the write worked, so no trace is left beside the list.
    RemoveFile(pending);
    RemoveFile(check);
    return error;
}

RigFacts GatherRigFacts(AppState& program, double sinceMs, double measuredSeconds) {
    Model& model = program.model;
    RigFacts facts;
    facts.playing = !model.paused;
    facts.measuredSeconds = measuredSeconds;
    GatherScreens(model, facts);
    GatherCaption(*program.caption, sinceMs, facts);
    for (int id = 1; id <= kHotkeyCount; ++id) {
        facts.hotkeys.push_back(
            {HotkeyTextOf(model.settings, id), kHotkeyActions[id - 1], model.hotkeyErrors[static_cast<size_t>(id - 1)]});
    }
    facts.listFolder = FolderOf(model.listPath);
    facts.folderError = TryWritingBeside(model.listPath);
    GatherDisplayAwake(program, facts);
    ULARGE_INTEGER free{};
    // The result is zero-initialized, so freeBytes reads 0 when the query fails; freeSpaceKnown
    // tells the two cases apart.
    facts.freeSpaceKnown = GetDiskFreeSpaceExW(facts.listFolder.c_str(), &free, nullptr, nullptr) != FALSE;
    facts.freeBytes = free.QuadPart;
    facts.logPath = EventLogPath();
    return facts;
}

void RunPreShowCheck(AppState& program, UINT measureMs) {
    PreShowWindowState& window = *program.preShow;
    window.owner = program.panel->window;
    window.instance = program.instance;
    window.scale = program.panel->dpiScale;
    window.measureMs = measureMs;
    Caption& caption = *program.caption;
    const double sinceMs = CaptionCounterMs(caption, CaptionClockNow(caption));
    // The lambda keeps a reference to program and runs after this function returns, so the
    // AppState must outlive the check window.
    window.finish = [&program, sinceMs, measureMs] {
        const std::vector<CheckLine> lines = PreShowReport(GatherRigFacts(program, sinceMs, measureMs / 1000.0));
        LogEvent(L"演出前检查：");
        for (const CheckLine& line : lines) {
            LogEvent((line.mark == CheckMark::LookAtIt ? L"【注意】" : L"【正常】") + line.text);
        }
        return PreShowReportText(lines, Heading());
    };
    // While paused no frame timing is measured, so the "about 2 seconds" note is left out.
    const std::wstring measuring = program.model.paused ? L"正在检查……" : L"正在检查，测量字幕帧节奏约需 2 秒……";
    OpenPreShowWindow(window, Heading() + L"\r\n\r\n" + measuring);
}
