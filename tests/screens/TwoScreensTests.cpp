// The program's windows on two real screens that Wine enumerates: a
// 1920 × 1080 primary and a 1280 × 720 screen right of it (Xorg's dummy
// driver; tests/app/two-screens.sh sets them up and runs this suite).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ProgramWindowsTest.h"
#include "commands/SettingsCommands.h"
#include "ui/caption/CaptionFrameClock.h"
#include "ui/caption/CaptionPlacement.h"
#include "ui/caption/CaptionWindow.h"
#include "ui/caption/Monitors.h"
#include "ui/panel/PanelIds.h"
#include "app/ProgramViews.h"

namespace {

// Fixture on the real two-screen display: every test starts from default settings and a
// three-entry list, and teardown stops playback before the base fixture runs.
class TwoScreensTest : public ProgramWindowsTest {
protected:
    void SetUp() override {
        ProgramWindowsTest::SetUp();
        // An ASSERT in SetUp ends the test on any other screen count, so the tests below can index
        // monitors[0] and monitors[1] without checks.
        ASSERT_EQ(GetSystemMetrics(SM_CMONITORS), 2) << "this suite needs the two screens of tests/app/two-screens.sh";
        ASSERT_EQ(g_app.model.monitors.size(), 2u);
        g_app.model.list = {{L"张三", L"100元"}, {L"Maria García", L"2,000元"}, {L"李四", L"50元"}};
        // Restoring defaults after filling the list resets the chosen screen and layouts, so a
        // screen picked in one test does not carry into the next.
        RestoreDefaultSettings(g_app.model, *g_app.views);
    }
    void TearDown() override {
        g_app.model.paused = true;
        // The clock lambda captures a local of the test body, which is gone after the test;
        // dropping it, with playback paused, keeps a late frame from calling it.
        g_app.caption->clock = nullptr;
        ProgramWindowsTest::TearDown();
    }

    // The operator picks the screen at `index` in the panel's drop-down.
    void PickScreen(int index) {
        HWND list = Control(kIdTargetScreenList);
        SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
        // CB_SETCURSEL sends no notification of its own, so the test sends the CBN_SELCHANGE a
        // user's pick would produce, with the combo box handle as lParam.
        SendMessageW(g_app.panel->window, WM_COMMAND, MAKEWPARAM(kIdTargetScreenList, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(list));
    }

    static std::wstring ItemText(HWND list, int index) {
        // CB_GETLBTEXTLEN counts characters without the terminator; the string's buffer still has
        // room for the null that CB_GETLBTEXT writes after them.
        std::wstring text(static_cast<size_t>(SendMessageW(list, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0)), L'\0');
        SendMessageW(list, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
        return text;
    }
};

TEST_F(TwoScreensTest, ThePanelListsBothScreens) {
    HWND list = Control(kIdTargetScreenList);
    ASSERT_EQ(SendMessageW(list, CB_GETCOUNT, 0, 0), 2);
    EXPECT_EQ(ItemText(list, 0), L"显示器 1（主屏）  1920×1080");
    EXPECT_EQ(ItemText(list, 1), L"显示器 2  1280×720");
    // With no pick made, the selection is index 0, the primary screen.
    EXPECT_EQ(SendMessageW(list, CB_GETCURSEL, 0, 0), 0);
}

TEST_F(TwoScreensTest, TheCaptionGoesOntoTheSecondScreenInBothDirections) {
    PickScreen(1);
    // The pick is stored as the screen's device name, not as its list index.
    EXPECT_EQ(g_app.model.settings.monitor, g_app.model.monitors[1].deviceName);
    const RECT screen = g_app.model.monitors[1].monitorRect;
    // Each direction keeps its own layout, so both must land on the picked screen after a switch.
    for (ScrollDirection direction : {ScrollDirection::Horizontal, ScrollDirection::Vertical}) {
        SwitchDirection(g_app.model, *g_app.views, direction);
        const RECT placed{g_app.model.settings.x, g_app.model.settings.y, g_app.model.settings.x + g_app.model.settings.width,
                          g_app.model.settings.y + g_app.model.settings.height};
        RECT inside{};
        // The placed rectangle lies wholly on the screen only if its intersection with the screen
        // equals the rectangle itself.
        EXPECT_TRUE(IntersectRect(&inside, &placed, &screen) && EqualRect(&inside, &placed))
            << "direction " << DirectionIndex(direction) << " placed at " << placed.left << "," << placed.top << " "
            << placed.right << "," << placed.bottom;
        g_app.model.paused = false;
        // Placing the window while playing, with a nonzero offset, checks the window as shown
        // during playback and not only the stored numbers.
        g_app.caption->motion.scrollOffset = 300;
        ApplyCaptionPlacement(*g_app.caption);
        RECT window{};
        GetWindowRect(g_app.caption->window, &window);
        EXPECT_TRUE(IntersectRect(&inside, &window, &screen) && EqualRect(&inside, &window))
            << "the caption window lies outside the second screen";
        g_app.model.paused = true;
    }
}

TEST_F(TwoScreensTest, OnTheSmallerScreenTheCaptionMovesAtItsScaledSpeed) {
    PickScreen(1);
    EXPECT_DOUBLE_EQ(ScreenScale(g_app.model), 720.0 / 1080.0);
    LONGLONG now = 0;
    // The caption reads time through this lambda, so the test moves `now` by hand instead of
    // waiting on a real counter.
    g_app.caption->clock = [&now] { return now; };
    // At 10,000,000 counts a second, each step of 80,000 counts is 8 ms, and 125 steps make
    // exactly one second.
    g_app.caption->counterFrequency = 10000000;
    g_app.model.settings.speed = 3;
    g_app.model.paused = false;
    ApplyCaptionPlacement(*g_app.caption);
    HWND window = g_app.caption->window;
    // Setting the last frame to the same instant as `now` makes the first frame measure 8 ms, not
    // the time since start-up.
    g_app.caption->lastFrameCounter = now = 10000000;
    const double start = g_app.caption->motion.scrollOffset;
    for (int tick = 0; tick < 125; ++tick) {  // one second of the clock's ticks
        now += 80000;
        // SendMessageW runs the frame handler before returning, so each frame moves the offset
        // before the clock advances again.
        SendMessageW(window, kCaptionFrameMessage, 0, 0);
    }
    // 62.5 px a second per speed step, two thirds of it here; within one refresh's step.
    EXPECT_NEAR(g_app.caption->motion.scrollOffset - start, 187.5 * 2 / 3, 187.5 / 60);
}

}  // namespace
