/*
 * Words the measured rig facts as operator lines, each marked fine or to look at, and then as one
 * text. PreShowReport calls one adder per topic in a fixed order and finishes with the log line.
 * Each adder appends to the same vector, so the report's order is this call order.
 * SummarizePresents reduces the frame samples AddTiming reads to a count, a step range and missed
 * refreshes. PreShowReportText marks each line and counts the ones to look at for its closing
 * sentence.
 */
#include "core/check/PreShowReport.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace {

// Fixed notation with `decimals` digits after the point, written into a 64-character buffer.
std::wstring Number(double value, int decimals) {
    wchar_t text[64];
    std::swprintf(text, 64, L"%.*f", decimals, value);
    return text;
}

std::wstring ErrorText(unsigned long error) { return L"Windows 错误 " + std::to_wstring(error); }

CheckLine Fine(std::wstring text) { return {CheckMark::Fine, std::move(text)}; }
CheckLine LookAtIt(std::wstring text) { return {CheckMark::LookAtIt, std::move(text)}; }

void AddScreens(const RigFacts& facts, std::vector<CheckLine>& lines) {
    if (facts.screens.empty()) {
        lines.push_back(LookAtIt(L"屏幕：Windows 未列出任何屏幕"));
        return;
    }
    bool anyTarget = false;
    for (const ScreenFact& screen : facts.screens) {
        std::wstring text = L"屏幕：" + screen.listText + L"，位置 " + std::to_wstring(screen.rect.left) + L"," +
                            std::to_wstring(screen.rect.top) + L"，" +
                            (screen.refreshHz > 1 ? std::to_wstring(screen.refreshHz) + L" Hz" : L"刷新率未知") + L"，DPI " +
                            (screen.dpi ? std::to_wstring(screen.dpi) : L"未知");
        if (screen.target) text += L"　← 目标屏幕";
        anyTarget = anyTarget || screen.target;
        lines.push_back(Fine(text));
    }
    // A missing chosen screen is reported ahead of the "no target" case, so only one of the two
    // lines appears.
    if (!facts.chosenScreenAway.empty()) {
        lines.push_back(LookAtIt(L"目标屏幕：所选屏幕 " + facts.chosenScreenAway +
                                 L" 未连接，字幕暂时显示在主屏，该屏幕恢复后自动回到它"));
    } else if (!anyTarget) {
        lines.push_back(LookAtIt(L"目标屏幕：未找到，请在顶部“目标屏幕”中选择"));
    }
}

void AddRenderer(const RigFacts& facts, std::vector<CheckLine>& lines) {
    if (facts.rendererFallback.empty()) {
        lines.push_back(Fine(L"渲染器：" + facts.renderer));
    } else {
        lines.push_back(Fine(L"渲染器：" + facts.renderer + L"（" + facts.rendererFallback + L"）"));
    }
}

void AddTiming(const RigFacts& facts, std::vector<CheckLine>& lines) {
    const std::wstring source = L"帧节奏：按" + facts.timingSource + L"，每 " + Number(facts.periodMs, 2) + L" 毫秒一帧";
    if (!facts.playing) {
        lines.push_back(Fine(source + L"；暂停中，未测量步长（开始播放后再检查一次可测量）"));
        return;
    }
    const StepSummary steps = SummarizePresents(facts.presents, facts.periodMs);
    // With fewer than two presents there is no step to compare, so this reads as no new frame
    // drawn while playing.
    if (steps.presents < 2) {
        lines.push_back(LookAtIt(source + L"；" + Number(facts.measuredSeconds, 0) + L" 秒内字幕没有画出新帧"));
        return;
    }
    const std::wstring measured = L"；" + Number(facts.measuredSeconds, 0) + L" 秒内 " + std::to_wstring(steps.presents) +
                                  L" 帧，每帧移动 " + Number(steps.smallestStep, 1) + L"–" + Number(steps.largestStep, 1) +
                                  L" 像素，漏帧 " + std::to_wstring(steps.missedRefreshes) + L" 次";
    // Whole-pixel drawing may differ by one pixel between steps; more is a visible stutter.
    const bool even = steps.missedRefreshes == 0 && steps.largestStep - steps.smallestStep <= 1.0 + 1e-9;
    lines.push_back(even ? Fine(source + measured) : LookAtIt(source + measured + L"，画面可能不平稳"));
}

void AddHotkeys(const RigFacts& facts, std::vector<CheckLine>& lines) {
    for (const HotkeyFact& key : facts.hotkeys) {
        const std::wstring text = L"快捷键 " + key.text + L"（" + key.action + L"）";
        if (key.error == 0) {
            lines.push_back(Fine(text + L"：已注册"));
        } else {
            // A nonzero error means the hotkey registration failed, and the code is shown as it
            // stands.
            lines.push_back(LookAtIt(text + L"：已被其他程序占用（" + ErrorText(key.error) + L"），请在“快捷键”页换一个组合"));
        }
    }
}

void AddFolder(const RigFacts& facts, std::vector<CheckLine>& lines) {
    if (facts.folderError == 0) {
        lines.push_back(Fine(L"名单文件夹可写入：" + facts.listFolder + L"（已试写、替换并删除一个检查文件）"));
    } else {
        lines.push_back(LookAtIt(L"名单文件夹无法写入（" + ErrorText(facts.folderError) + L"）：" + facts.listFolder +
                                 L"；名单将无法保存，请把程序放到可写入的文件夹"));
    }
}

void AddDisplayAwake(const RigFacts& facts, std::vector<CheckLine>& lines) {
    if (!facts.displayAwake) {
        lines.push_back(LookAtIt(L"屏幕常亮：无法请求 Windows 保持屏幕常亮" +
                                 (facts.displayAwakeProblem.empty() ? std::wstring() : L"（" + facts.displayAwakeProblem + L"）") +
                                 L"；请在电源设置中把“关闭屏幕”设为“从不”"));
        return;
    }
    lines.push_back(Fine(facts.playing ? L"屏幕常亮：播放中，已请求 Windows 保持显示器和电脑常亮（" + facts.displayAwakeHow + L"）"
                                       : L"屏幕常亮：暂停中；已试过请求（" + facts.displayAwakeHow + L"），播放时保持显示器和电脑常亮"));
}

void AddFreeSpace(const RigFacts& facts, std::vector<CheckLine>& lines) {
    if (!facts.freeSpaceKnown) {
        lines.push_back(LookAtIt(L"磁盘剩余空间：无法读取"));
        return;
    }
    constexpr uint64_t kMiB = 1024ull * 1024ull;
    // At 1024 MiB and above the amount is shown in GB with one decimal, so 3221225472 bytes gives
    // "3.0 GB". Below that, whole MB are shown, rounded down.
    const std::wstring amount = facts.freeBytes >= 1024 * kMiB ? Number(facts.freeBytes / (1024.0 * kMiB), 1) + L" GB"
                                                               : std::to_wstring(facts.freeBytes / kMiB) + L" MB";
    // A long list with its backup and pending copy needs a few tens of megabytes.
    if (facts.freeBytes < 200 * kMiB) {
        lines.push_back(LookAtIt(L"磁盘剩余空间：" + amount + L"，不足 200 MB，保存可能失败"));
    } else {
        lines.push_back(Fine(L"磁盘剩余空间：" + amount));
    }
}

}  // namespace

StepSummary SummarizePresents(const std::vector<PresentSample>& presents, double periodMs) {
    StepSummary summary;
    summary.presents = presents.size();
    bool anyStep = false;
    for (size_t i = 1; i < presents.size(); ++i) {
        const double gap = presents[i].refreshMs - presents[i - 1].refreshMs;
        // A gap over 1.5 periods counts its rounded number of periods minus one as missed. For
        // example, a 50 ms gap at a 16.67 ms period gives 3 - 1 = 2. With periodMs 0 nothing is
        // counted.
        if (periodMs > 0 && gap > 1.5 * periodMs) summary.missedRefreshes += static_cast<int>(std::lround(gap / periodMs)) - 1;
        const double step = presents[i].position - presents[i - 1].position;
        // The missed-refresh count above still takes this gap, because only the step is skipped.
        if (step < 0) continue;  // the strip wrapped around
        // The first non-negative step seeds both bounds. If there is none, both stay 0.
        summary.smallestStep = anyStep ? std::min(summary.smallestStep, step) : step;
        summary.largestStep = anyStep ? std::max(summary.largestStep, step) : step;
        anyStep = true;
    }
    return summary;
}

std::vector<CheckLine> PreShowReport(const RigFacts& facts) {
    std::vector<CheckLine> lines;
    AddScreens(facts, lines);
    AddRenderer(facts, lines);
    AddTiming(facts, lines);
    AddHotkeys(facts, lines);
    AddFolder(facts, lines);
    AddDisplayAwake(facts, lines);
    AddFreeSpace(facts, lines);
    lines.push_back(facts.logPath.empty() ? LookAtIt(L"日志文件：无法写入，本次运行不留记录")
                                          : Fine(L"日志文件：" + facts.logPath));
    return lines;
}

std::wstring PreShowReportText(const std::vector<CheckLine>& lines, const std::wstring& heading) {
    // CR LF endings, with a blank line after the heading and before the summary.
    std::wstring text = heading + L"\r\n\r\n";
    size_t attention = 0;
    for (const CheckLine& line : lines) {
        const bool look = line.mark == CheckMark::LookAtIt;
        attention += look ? 1 : 0;
        text += (look ? L"【注意】" : L"【正常】") + line.text + L"\r\n";
    }
    text += L"\r\n";
    text += attention == 0 ? L"共 " + std::to_wstring(lines.size()) + L" 项，全部正常。"
                           : L"共 " + std::to_wstring(lines.size()) + L" 项，其中 " + std::to_wstring(attention) + L" 项需要注意。";
    return text;
}
