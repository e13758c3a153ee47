// velmaro.log keeps the evening: a renderer that fell back, a save that
// failed, a display change; never a donor's name or amount; never more than
// 1 MiB with one previous generation; elsewhere when the folder is read-only.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ui/panel/TargetScreen.h"
#include "OffscreenPresenter.h"
#include "ProgramWindowsTest.h"
#include "commands/ListStore.h"
#include "commands/SettingsCommands.h"
#include "platform/EventLog.h"
#include "platform/FileIo.h"
#include "platform/LogLine.h"
#include "ui/caption/CaptionPlacement.h"
#include "ui/caption/CaptionWindow.h"
#include "ui/caption/composition/CompositionRenderer.h"

namespace {

TEST(LogLineText, OneStampedLineAndTheLimitOfAGeneration) {
    const LogTime at{2026, 12, 13, 20, 5, 7, 42};
    EXPECT_EQ(LogLine(at, L"名单保存失败\r\n（第二行）"), "2026-12-13 20:05:07.042  名单保存失败  （第二行）\n");
    EXPECT_EQ(LogCode(0x887A0005u), L"0x887A0005");
    EXPECT_FALSE(LogNeedsNewGeneration(0, 2 * kLogLimitBytes)) << "an empty log takes any line";
    EXPECT_FALSE(LogNeedsNewGeneration(kLogLimitBytes - 100, 100));
    EXPECT_TRUE(LogNeedsNewGeneration(kLogLimitBytes - 100, 101));
}

// A run that never wrote its end line is named by the next start.
TEST(LogLineText, ARunWithoutItsEndLineIsUnfinished) {
    const LogTime at{2026, 12, 13, 20, 5, 7, 42};
    const std::string start = LogLine(at, std::wstring(L"Velmaro 2.1.3") + kLogStartMark + L"Z:\\run · Windows 10.0");
    const std::string end = LogLine(at, kLogEndText);
    const std::string played = LogLine(at, L"开始播放");
    EXPECT_FALSE(LastRunUnfinished(""));
    EXPECT_FALSE(LastRunUnfinished(start + played + LogLine(at, L"程序退出：操作员选择“退出程序”，名单已保存") + end));
    EXPECT_TRUE(LastRunUnfinished(start + played));
    EXPECT_TRUE(LastRunUnfinished(start + played + end + start));  // the run after a clean one crashed
    EXPECT_FALSE(LastRunUnfinished(played + end));                 // only its end is left after the log began anew
    EXPECT_FALSE(LastRunUnfinished(start + played + end.substr(0, end.size() - 1)));  // a last line without its break
}

class EventLogTest : public ProgramWindowsTest {
protected:
    void TearDown() override {
        StopEventLog();
        if (window_) DestroyWindow(window_);
        SetCaptionRenderers(*g_app.caption, g_app.caption->composition.get(), &g_app.caption->layered);
        ProgramWindowsTest::TearDown();
    }

    std::string Log() {
        FlushEventLog();
        return ReadBytes(folder_.File(L"velmaro.log"));
    }

    std::unique_ptr<CompositionCaptionRenderer> composition_;
    HWND window_ = nullptr;
};

TEST_F(EventLogTest, TheEveningsFailuresAreKeptAndNoDonorIsNamed) {
    ASSERT_EQ(StartEventLog(folder_.path(), L""), folder_.File(L"velmaro.log"));
    g_app.model.list = {{L"欧阳秘密捐赠人", L"987654元"}, {L"Zebediah Quux", L"4321元"}};

    // The composition renderer fails while presenting: the layered one takes over.
    auto presenter = std::make_unique<OffscreenPresenter>();
    OffscreenPresenter* offscreen = presenter.get();
    composition_ = std::make_unique<CompositionCaptionRenderer>(std::move(presenter));
    SetCaptionRenderers(*g_app.caption, composition_.get(), &g_app.caption->layered);
    window_ = CreateCaptionWindow(*g_app.caption, g_app.instance);
    ASSERT_NE(window_, nullptr);
    ShowWindow(window_, SW_SHOWNOACTIVATE);
    offscreen->presentedResult = static_cast<HRESULT>(0x887A0001);  // DXGI_ERROR_INVALID_CALL
    DispatchCaptionFrame(*g_app.caption, window_);

    // A save into a folder that is not there.
    g_app.model.listPath = folder_.File(L"gone\\donations.txt");
    g_app.model.listSaved = false;
    SaveDonationList(g_app.model);
    ASSERT_FALSE(g_app.model.listSaved);

    HandleDisplayChange(*g_app.panel);
    // What support asks about: play and pause, the direction, the target screen.
    TogglePlayback(g_app.model, *g_app.views);
    SwitchDirection(g_app.model, *g_app.views, ScrollDirection::Vertical);
    SelectTargetScreen(g_app.model, *g_app.views, 0);
    TogglePlayback(g_app.model, *g_app.views);

    const std::string log = Log();
    EXPECT_NE(log.find("开始播放"), std::string::npos) << log;
    EXPECT_NE(log.find("滚动方向改为纵向"), std::string::npos) << log;
    EXPECT_NE(log.find("目标屏幕改为 \\\\.\\DISPLAY"), std::string::npos) << log;
    EXPECT_NE(log.find("暂停播放"), std::string::npos) << log;
    EXPECT_NE(log.find("字幕使用合成渲染器"), std::string::npos) << log;
    EXPECT_NE(log.find("合成渲染器失败：HRESULT 0x887A0001；本次运行改用分层渲染器"), std::string::npos) << log;
    EXPECT_NE(log.find("名单保存失败（Windows 错误 3）"), std::string::npos) << log;  // the path was not found
    EXPECT_NE(log.find("显示设置已改变：\\\\.\\DISPLAY1"), std::string::npos) << log;
    for (const char* donorText : {"欧阳秘密", "987654", "Zebediah", "4321"}) {
        EXPECT_EQ(log.find(donorText), std::string::npos) << donorText << " is in the log";
    }
    // Every line starts with its date and time.
    size_t lines = 0;
    for (size_t start = 0; start < log.size(); start = log.find('\n', start) + 1, ++lines) {
        EXPECT_EQ(log.compare(start + 4, 1, "-"), 0) << log.substr(start, 40);
    }
    EXPECT_GE(lines, 4u);
}

size_t Occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

TEST_F(EventLogTest, APresentThatKeepsFailingIsLoggedOnceNotAtEveryFrame) {
    ASSERT_FALSE(StartEventLog(folder_.path(), L"").empty());
    g_app.model.list = {{L"张三", L"100元"}};
    SetCaptionRenderers(*g_app.caption, nullptr, &g_app.caption->layered);
    window_ = CreateCaptionWindow(*g_app.caption, g_app.instance);
    ASSERT_NE(window_, nullptr);
    ShowWindow(window_, SW_SHOWNOACTIVATE);
    DispatchCaptionFrame(*g_app.caption, window_);
    // Without its layered style every UpdateLayeredWindow fails: ten frames, one line.
    const LONG_PTR style = GetWindowLongPtrW(window_, GWL_EXSTYLE);
    SetWindowLongPtrW(window_, GWL_EXSTYLE, style & ~static_cast<LONG_PTR>(WS_EX_LAYERED));
    for (int frame = 0; frame < 10; ++frame) {
        g_app.caption->motion.scrollOffset += 3;
        DispatchCaptionFrame(*g_app.caption, window_);
    }
    SetWindowLongPtrW(window_, GWL_EXSTYLE, style);
    g_app.caption->motion.scrollOffset += 3;
    DispatchCaptionFrame(*g_app.caption, window_);
    const std::string log = Log();
    EXPECT_EQ(Occurrences(log, "分层字幕窗口无法显示新画面（UpdateLayeredWindow，Windows 错误 "), 1u) << log;
    EXPECT_EQ(Occurrences(log, "分层字幕窗口恢复显示"), 1u) << log;
}

TEST_F(EventLogTest, TheLogStaysUnderItsLimitWithOnePreviousGeneration) {
    ASSERT_FALSE(StartEventLog(folder_.path(), L"").empty());
    const std::wstring line(190, L'x');
    for (int i = 0; i < 12000; ++i) {
        LogEvent(line);
        if (i % 500 == 0) FlushEventLog();
    }
    FlushEventLog();
    const std::string current = ReadBytes(folder_.File(L"velmaro.log"));
    const std::string previous = ReadBytes(folder_.File(L"velmaro.log.1"));
    EXPECT_GT(current.size(), 0u);
    EXPECT_LE(current.size(), kLogLimitBytes);
    EXPECT_GT(previous.size(), kLogLimitBytes / 2);
    EXPECT_LE(previous.size(), kLogLimitBytes);
    EXPECT_FALSE(FileExists(folder_.File(L"velmaro.log.2")));
}

TEST_F(EventLogTest, AFolderThatCannotBeWrittenSendsTheLogToTheFallbackAndNothingElseChanges) {
    const std::wstring locked = LockedFolder();
    ASSERT_FALSE(locked.empty());
    const std::wstring fallback = folder_.File(L"appdata");
    EXPECT_EQ(StartEventLog(locked, fallback), fallback + L"\\velmaro.log");
    LogEvent(L"一行");
    FlushEventLog();
    EXPECT_FALSE(FileExists(locked + L"\\velmaro.log"));
    EXPECT_NE(ReadBytes(fallback + L"\\velmaro.log").find("一行"), std::string::npos);
    // Neither can be written: no log, and logging still costs nothing.
    EXPECT_EQ(StartEventLog(locked, locked + L"\\sub"), L"");
    LogEvent(L"无处可写");
    FlushEventLog();
    EXPECT_EQ(EventLogPath(), L"");
}

}  // namespace
