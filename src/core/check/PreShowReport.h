// The pre-show check's report: what was measured on the rig before an event,
// as lines an operator reads, each either fine or something to look at. The
// facts are gathered elsewhere (the program measures them); this only words
// them and sums up the frames measured.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/caption/PresentTrace.h"

struct ScreenFact {
    std::wstring listText;  // as the target-screen list names it: "显示器 1（主屏）  1920×1080"
    RECT rect{};
    unsigned refreshHz = 0;  // 0: unknown
    unsigned dpi = 0;        // 0: unknown
    bool target = false;
};

struct HotkeyFact {
    std::wstring text;      // "Ctrl+Alt+P"
    std::wstring action;    // "暂停隐藏 / 继续播放"
    unsigned long error = 0;  // 0: registered
};

struct RigFacts {
    std::vector<ScreenFact> screens;
    std::wstring chosenScreenAway;  // the chosen screen's name while it is missing
    std::wstring renderer;          // the renderer in use
    std::wstring rendererFallback;  // why the composition renderer is not in use; empty when it is
    std::wstring timingSource;      // "目标屏幕的垂直同步", …
    double periodMs = 0;            // the refresh period the frames are paced on
    bool playing = false;
    std::vector<PresentSample> presents;  // the presents of the measured seconds (while playing)
    double measuredSeconds = 2.0;
    std::vector<HotkeyFact> hotkeys;
    std::wstring listFolder;
    unsigned long folderError = 0;  // 0: a test file was written, replaced and removed there
    bool displayAwake = false;      // held now (playing), or the request worked when tried (paused)
    std::wstring displayAwakeHow;   // "电源请求" or "线程执行状态"
    std::wstring displayAwakeProblem;
    bool freeSpaceKnown = false;
    uint64_t freeBytes = 0;
    std::wstring logPath;           // empty: no log is written
};

enum class CheckMark { Fine, LookAtIt };
struct CheckLine {
    CheckMark mark = CheckMark::Fine;
    std::wstring text;
};

// The frames measured: how many, the steps between them and the refreshes that got none.
struct StepSummary {
    size_t presents = 0;
    double smallestStep = 0;
    double largestStep = 0;
    int missedRefreshes = 0;
};
// Steps across the strip's wrap (the position going back) are left out.
StepSummary SummarizePresents(const std::vector<PresentSample>& presents, double periodMs);

std::vector<CheckLine> PreShowReport(const RigFacts& facts);

// The report as text: a heading, one line per check marked 【正常】 or
// 【注意】, then how many need a look.
std::wstring PreShowReportText(const std::vector<CheckLine>& lines, const std::wstring& heading);
