// The pre-show check: its report worded from measured facts, and the real
// check run from the 更多 menu on the program's own windows.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "KeyInput.h"
#include "MessagePump.h"
#include "ProgramWindowsTest.h"
#include "app/Hotkeys.h"
#include "app/MessageLoop.h"
#include "app/PreShowCheck.h"
#include "core/check/PreShowReport.h"
#include "platform/FileIo.h"
#include "ui/check/PreShowWindow.h"
#include "ui/panel/MoreMenu.h"

namespace {

// Splits report text into its non-empty lines. A trailing carriage return is dropped from each
// line, so a report written with CRLF still compares equal to the expected strings.
std::vector<std::wstring> Lines(const std::wstring& text) {
    std::vector<std::wstring> lines;
    std::wstringstream in(text);
    std::wstring line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == L'\r') line.pop_back();
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

// Checks whether any line starts with start. rfind from position 0 can only match at the front, so
// this is a prefix test, and an expected string may stop before a line's variable tail.
bool Has(const std::vector<std::wstring>& lines, const std::wstring& start) {
    for (const std::wstring& line : lines) {
        if (line.rfind(start, 0) == 0) return true;
    }
    return false;
}

// Facts for a two-screen rig on which every check passes. The second screen is the target, and the
// playback, hotkey, folder, display and disk facts are all in order.
RigFacts FineRig() {
    RigFacts facts;
    ScreenFact laptop;
    laptop.listText = L"显示器 1（主屏）  1920×1080";
    laptop.rect = {0, 0, 1920, 1080};
    laptop.refreshHz = 60;
    laptop.dpi = 144;
    ScreenFact tv = laptop;
    tv.listText = L"显示器 2  1280×720";
    tv.rect = {1920, 0, 3200, 720};
    tv.refreshHz = 50;
    tv.dpi = 96;
    tv.target = true;
    facts.screens = {laptop, tv};
    facts.renderer = L"合成渲染器（Direct2D、DirectComposition）";
    facts.timingSource = L"目标屏幕的垂直同步";
    facts.periodMs = 20.0;
    facts.playing = true;
    // There are 100 presents, 20 ms apart, each 3.75 pixels further on. The report rounds the step
    // to 3.8, counts 100 frames in 2 seconds, and finds no missed refresh.
    for (int i = 0; i < 100; ++i) facts.presents.push_back({20.0 * i, 3.75 * i});
    facts.hotkeys = {{L"Ctrl+Alt+D", L"显示 / 隐藏控制面板", 0}, {L"Ctrl+Alt+P", L"暂停隐藏 / 继续播放", 0}};
    facts.listFolder = L"D:\\活动";
    facts.displayAwake = true;
    facts.displayAwakeHow = L"电源请求";
    facts.freeSpaceKnown = true;
    // This is 12 × 2^30 bytes, which the report prints as "12.0 GB".
    facts.freeBytes = 12ull << 30;
    facts.logPath = L"D:\\活动\\velmaro.log";
    return facts;
}

TEST(PreShowReport, AFineRigIsAllFineAndEachFaultIsOneLineToLookAt) {
    const std::wstring fine = PreShowReportText(PreShowReport(FineRig()), L"演出前检查");
    const std::vector<std::wstring> lines = Lines(fine);
    EXPECT_TRUE(Has(lines, L"【正常】屏幕：显示器 2  1280×720，位置 1920,0，50 Hz，DPI 96　← 目标屏幕"));
    EXPECT_TRUE(Has(lines, L"【正常】帧节奏：按目标屏幕的垂直同步，每 20.00 毫秒一帧；2 秒内 100 帧，每帧移动 3.8–3.8 像素，漏帧 0 次"));
    EXPECT_TRUE(Has(lines, L"【正常】快捷键 Ctrl+Alt+P（暂停隐藏 / 继续播放）：已注册"));
    EXPECT_TRUE(Has(lines, L"【正常】磁盘剩余空间：12.0 GB"));
    EXPECT_EQ(lines.back(), L"共 10 项，全部正常。");

    // Each change below turns exactly one line into a 【注意】 line, so the summary can count them.
    RigFacts faulty = FineRig();
    // Removing the present at 1000 ms leaves a 40 ms gap. That gives 99 frames, one missed
    // refresh, and a largest step of 7.5 pixels, twice 3.75.
    faulty.presents.erase(faulty.presents.begin() + 50);  // a refresh without a frame
    faulty.hotkeys[1].error = ERROR_HOTKEY_ALREADY_REGISTERED;
    faulty.folderError = ERROR_ACCESS_DENIED;
    faulty.displayAwake = false;
    faulty.freeBytes = 50ull << 20;
    // A chosen screen that is not connected, with no screen left as target, adds a target-screen
    // line. The count rises from 10 to 11, and six of the items need attention.
    faulty.chosenScreenAway = L"\\\\.\\DISPLAY2";
    faulty.screens[1].target = false;
    const std::vector<std::wstring> looks = Lines(PreShowReportText(PreShowReport(faulty), L"演出前检查"));
    EXPECT_TRUE(Has(looks, L"【注意】帧节奏：按目标屏幕的垂直同步，每 20.00 毫秒一帧；2 秒内 99 帧，每帧移动 3.8–7.5 像素，漏帧 1 次"));
    EXPECT_TRUE(Has(looks, L"【注意】快捷键 Ctrl+Alt+P（暂停隐藏 / 继续播放）：已被其他程序占用（Windows 错误 1409）"));
    EXPECT_TRUE(Has(looks, L"【注意】名单文件夹无法写入（Windows 错误 5）：D:\\活动"));
    EXPECT_TRUE(Has(looks, L"【注意】屏幕常亮：无法请求"));
    EXPECT_TRUE(Has(looks, L"【注意】磁盘剩余空间：50 MB，不足 200 MB"));
    EXPECT_TRUE(Has(looks, L"【注意】目标屏幕：所选屏幕 \\\\.\\DISPLAY2 未连接"));
    EXPECT_EQ(looks.back(), L"共 11 项，其中 6 项需要注意。");
}

TEST(PreShowReport, StepsAcrossTheWrapAreLeftOutAndMissedRefreshesCounted) {
    // Offsets fall from 108 to 3 between 40 and 100 ms, which is the wrap, so that step is not
    // measured and every remaining step is 4. The 60 ms gap is three periods of 20 ms, so two
    // refreshes passed without a frame.
    const StepSummary steps =
        SummarizePresents({{0, 100}, {20, 104}, {40, 108}, {100, 3}, {120, 7}, {140, 11}}, 20.0);
    EXPECT_EQ(steps.presents, 6u);
    EXPECT_EQ(steps.missedRefreshes, 2);  // 40 → 100: two refreshes without a frame
    EXPECT_EQ(steps.smallestStep, 4.0);
    EXPECT_EQ(steps.largestStep, 4.0);
}

class PreShowCheckTest : public ProgramWindowsTest {
protected:
    // The hotkeys a test registered are released while the panel window still exists, before the
    // base teardown runs.
    void TearDown() override {
        if (g_app.panel->window) UnregisterHotkeys(g_app.panel->window);
        ProgramWindowsTest::TearDown();
    }
    // Pumps the program's messages until the report replaces the "measuring" text.
    std::wstring WaitForReport() {
        // Gives up after 300 rounds of about 10 ms each. The report is recognised by the "共 " of
        // its summary line. On timeout it returns whatever text is showing, so the assertions that
        // follow fail on that text.
        for (int i = 0; i < 300; ++i) {
            DrainMessages();
            const std::wstring text = PreShowWindowText(*g_app.preShow);
            if (text.find(L"共 ") != std::wstring::npos) return text;
            Sleep(10);
        }
        return PreShowWindowText(*g_app.preShow);
    }
};

TEST_F(PreShowCheckTest, TheMenuEntryMeasuresTheRigAndReportsEachLine) {
    RegisterHotkeys(g_app);
    g_app.model.list = {{L"张三", L"100元"}};
    // Chosen from the 更多 menu; while the caption plays, so that its frames are measured.
    SendMessageW(g_app.panel->window, WM_HOTKEY, 4, 0);
    RunPreShowCheck(g_app, 600);
    ASSERT_NE(g_app.preShow->window, nullptr);
    // The window appears at once with its measuring text. The report only replaces it as the
    // program's messages are pumped.
    EXPECT_NE(PreShowWindowText(*g_app.preShow).find(L"正在检查"), std::wstring::npos);
    const std::vector<std::wstring> lines = Lines(WaitForReport());
    ASSERT_GT(lines.size(), 10u);
    EXPECT_EQ(lines[0].rfind(L"演出前检查  ", 0), 0u);
    EXPECT_TRUE(Has(lines, L"【正常】屏幕：显示器 1（主屏）"));
    // Under Wine the composited renderer fails, so the layered one is reported, with the reason,
    // as still fine.
    EXPECT_TRUE(Has(lines, L"【正常】渲染器：分层渲染器（GDI+）（合成渲染器无法使用"));  // Wine has no DirectComposition
    EXPECT_TRUE(Has(lines, L"【正常】帧节奏：按") || Has(lines, L"【注意】帧节奏：按"));
    size_t frameLine = 0;
    for (const std::wstring& line : lines) {
        if (line.find(L"帧节奏") != std::wstring::npos) frameLine = line.find(L" 帧，每帧移动 ");
    }
    EXPECT_NE(frameLine, 0u) << "the frames drawn while the check ran were measured";
    // Each of these four hotkeys was registered by RegisterHotkeys at the start of the test and
    // must be reported as registered.
    for (const wchar_t* key : {L"Ctrl+Alt+D", L"Ctrl+Alt+H", L"Ctrl+Alt+V", L"Ctrl+Alt+P"}) {
        EXPECT_TRUE(Has(lines, std::wstring(L"【正常】快捷键 ") + key)) << key;
    }
    EXPECT_TRUE(Has(lines, L"【正常】名单文件夹可写入：" + folder_.path()));
    EXPECT_FALSE(FileExists(g_app.model.listPath + L".check")) << "the test write is removed";
    EXPECT_TRUE(Has(lines, L"【正常】屏幕常亮：播放中") || Has(lines, L"【注意】屏幕常亮"));
    EXPECT_TRUE(Has(lines, L"【正常】磁盘剩余空间："));
    EXPECT_TRUE(Has(lines, L"【正常】日志文件：") || Has(lines, L"【注意】日志文件："));

    // Esc through the program's own routing closes it.
    MSG escape{g_app.preShow->window, WM_KEYDOWN, VK_ESCAPE, 0, 0, {}};
    // Routing the key through RouteMessage, instead of sending it to the window, checks that the
    // program's own key routing closes the check window.
    RouteMessage(g_app, escape);
    EXPECT_EQ(g_app.preShow->window, nullptr);
    SendMessageW(g_app.panel->window, WM_HOTKEY, 4, 0);
}

TEST_F(PreShowCheckTest, AFolderThatRefusesTheTestWriteSaysWhy) {
    // A list path in a folder that does not exist: the write is refused.
    EXPECT_EQ(TryWritingBeside(folder_.File(L"no such folder\\donations.txt")), static_cast<unsigned long>(ERROR_PATH_NOT_FOUND));
    // A writable folder answers 0, meaning no Windows error.
    EXPECT_EQ(TryWritingBeside(g_app.model.listPath), 0ul);
}

}  // namespace
