// The clock ticks every 8 ms (faster for a faster screen); the caption
// presents once per refresh of its screen, showing the motion at that
// refresh's instant, only when its picture changes, and never while hidden.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "FakeClockRun.h"
#include "FakeMonitors.h"
#include "ProgramWindowsTest.h"
#include "RecordingViews.h"
#include "commands/SettingsCommands.h"
#include "core/caption/FramePacing.h"
#include "platform/BlankPeriod.h"
#include "core/caption/MotionMath.h"
#include "ui/caption/CaptionMotion.h"
#include "ui/caption/CaptionPlacement.h"
#include "core/caption/PlacementMath.h"
#include "ui/caption/Caption.h"
#include "ui/caption/CaptionFrameClock.h"
#include "ui/caption/CaptionWindow.h"
#include "ui/caption/Monitors.h"

namespace {

TEST(RefreshInterval, FromTheReportedRateWithSixtyHertzForUnknown) {
    EXPECT_DOUBLE_EQ(RefreshIntervalMs(0), 1000.0 / 60);
    EXPECT_DOUBLE_EQ(RefreshIntervalMs(1), 1000.0 / 60);
    EXPECT_DOUBLE_EQ(RefreshIntervalMs(60), 1000.0 / 60);
    EXPECT_DOUBLE_EQ(RefreshIntervalMs(144), 1000.0 / 144);
}

TEST(FramePacing, EachFrameShowsTheNextRefreshAndEveryRefreshGetsATick) {
    const RefreshGrid grid{3.0, 1000.0 / 60};
    // A frame handed over at least the lead before a refresh shows at it; later, at the next one.
    EXPECT_DOUBLE_EQ(RefreshInstantMs(grid, 10.0), 3.0 + 1000.0 / 60);
    EXPECT_DOUBLE_EQ(RefreshInstantMs(grid, 3.0 + 1000.0 / 60 - 1.0), 3.0 + 2000.0 / 60);
    EXPECT_DOUBLE_EQ(RefreshInstantMs(grid, -100.0), 3.0 - 6000.0 / 60);
    // The clock ticks every 8 ms, and faster than each refresh on a faster
    // screen, with a millisecond to spare for the timer's jitter.
    EXPECT_EQ(FrameTickMs(RefreshIntervalMs(60)), 8u);
    EXPECT_EQ(FrameTickMs(RefreshIntervalMs(120)), 7u);
    EXPECT_EQ(FrameTickMs(RefreshIntervalMs(144)), 5u);
    EXPECT_EQ(FrameTickMs(RefreshIntervalMs(240)), 3u);
    EXPECT_EQ(FrameTickMs(RefreshIntervalMs(500)), 2u);

    FramePacer pacer;
    EXPECT_TRUE(pacer.NewRefresh(16.7));
    pacer.RefreshDone(16.7);
    EXPECT_FALSE(pacer.NewRefresh(16.7)) << "a second frame for one refresh";
    EXPECT_FALSE(pacer.NewRefresh(10.0));
    EXPECT_TRUE(pacer.NewRefresh(33.4));
    EXPECT_TRUE(pacer.NewRefresh(-5000.0)) << "a clock that started again";
}

TEST(FramePacing, TheTargetsBlankPeriodSurvivesMissedBlanks) {
    // A busy start: the thread missed the second blank of a 50 Hz screen.
    BlankPeriod period;
    for (double gap : {20.1, 40.0, 19.9, 20.0, 20.0, 20.1, 19.9, 20.0}) period.Add(gap);
    ASSERT_TRUE(period.Known());
    EXPECT_NEAR(period.PeriodMs(), 19.9, 1e-9) << "the shortest of the first gaps";
    // Later a missed blank is left out; gaps near the period refine it.
    EXPECT_FALSE(period.Add(40.0));
    for (int i = 0; i < 60; ++i) period.Add(20.0);
    EXPECT_NEAR(period.PeriodMs(), 20.0, 0.01);
    BlankPeriod early;
    early.Add(16.7);
    EXPECT_FALSE(early.Known()) << "a period needs a few blanks";
}

// The compositor's clock follows the primary screen: it paces only a target
// that refreshes at its rate; the target's own blanks come first.
TEST(FramePacing, TheGridComesFromTheTargetsOwnBlanksFirst) {
    RefreshReading reading;
    reading.targetIntervalMs = 20.0;
    reading.hasCompositor = true;
    reading.compositor = RefreshGrid{3.0, 1000.0 / 60};
    EXPECT_EQ(ChooseRefreshGrid(reading).source, RefreshSource::TargetRate);
    EXPECT_DOUBLE_EQ(ChooseRefreshGrid(reading).grid.periodMs, 20.0);
    reading.compositor.periodMs = 20.2;  // within 2 %: the same rate
    EXPECT_EQ(ChooseRefreshGrid(reading).source, RefreshSource::Compositor);
    reading.hasTarget = true;
    reading.target = RefreshGrid{7.0, 19.98};
    EXPECT_EQ(ChooseRefreshGrid(reading).source, RefreshSource::TargetScreen);
    EXPECT_DOUBLE_EQ(ChooseRefreshGrid(reading).grid.vblankMs, 7.0);
    reading.target.periodMs = 0.2;  // a wait that returned at once: no screen's rate
    EXPECT_EQ(ChooseRefreshGrid(reading).source, RefreshSource::Compositor);
}

TEST(FramePacing, AnUnchangedPictureNeverPresents) {
    FramePacer pacer;
    FramePicture still;
    still.width = 800;
    still.height = 100;
    ASSERT_TRUE(pacer.ShouldPresent(still));  // the first frame always shows
    pacer.Presented(still);
    EXPECT_FALSE(pacer.ShouldPresent(still));
    FramePicture changed = still;
    changed.contentChanged = true;
    EXPECT_TRUE(pacer.ShouldPresent(changed));
    pacer.Presented(changed);
    FramePicture moved = still;
    moved.x = 40;  // the window moved
    EXPECT_TRUE(pacer.ShouldPresent(moved));
    pacer.Presented(moved);
    moved.position = 0.25;  // a fraction of a pixel shows with the composition renderer
    EXPECT_TRUE(pacer.ShouldPresent(moved));
    pacer.Presented(moved);
    pacer.Invalidate();
    EXPECT_TRUE(pacer.ShouldPresent(moved)) << "a repaint presents whatever it shows";
}

class CaptionPacingTest : public ProgramWindowsTest {
protected:
    void SetUp() override {
        ProgramWindowsTest::SetUp();
        g_app.model.list = {{L"张三", L"100元"}, {L"Maria García", L"200元"}};
        g_app.caption->stripDirty = g_app.caption->layoutDirty = true;
        g_app.caption->counterFrequency = 10000000;  // a fake clock: counter units of 0.1 µs
        g_app.caption->lastFrameCounter = 0;
        g_app.model.paused = false;
        g_app.model.settings.speed = 3;
        g_app.caption->clock = [this] { return fakeNow_; };
    }
    void TearDown() override {
        g_app.model.paused = true;
        g_app.caption->clock = nullptr;
        g_app.caption->refreshGrid = nullptr;
        ProgramWindowsTest::TearDown();
    }

    LONGLONG fakeNow_ = 0;
};

// The real window on a fake clock that ticks at the caption's period with a
// timer's jitter, on a screen of `hertz`: one present for every refresh, each
// a step of speed × interval (in whole pixels for the layered renderer).
TEST_F(CaptionPacingTest, TheClockPresentsEveryRefreshWithEvenSteps) {
    HWND window = g_app.caption->window;
    ShowWindow(window, SW_SHOWNOACTIVATE);
    for (unsigned hertz : {60u, 144u}) {
        RecordingViews views;
        MonitorEntry screen = FakeScreen(L"\\\\.\\DISPLAY1", RECT{0, 0, 1920, 1080}, true);
        screen.refreshHz = hertz;
        TakeInScreens(g_app.model, views, {screen});
        const double interval = TargetRefreshIntervalMs(g_app.model);
        const double speed = 62.5 * 3 * ScreenScale(g_app.model) / 1000.0;  // pixels per millisecond
        // A clock far from the last run's.
        const FakeClockPresents seen = RunOnFakeClock(window, interval, 1000.0 * hertz, 1500 * 7.0);
        const std::vector<double>& refreshes = seen.refreshes;
        const std::vector<double>& drawn = seen.drawn;
        ASSERT_GT(refreshes.size(), 100u) << hertz << " Hz";
        EXPECT_TRUE(g_app.caption->layered.hasStrip()) << "the layered renderer drew the frames";
        int missed = 0;
        for (size_t i = 2; i < refreshes.size(); ++i) {  // the first frame after a new screen may start anywhere
            if (refreshes[i] - refreshes[i - 1] > 1.5 * interval) ++missed;
            const double step = drawn[i] - drawn[i - 1];
            EXPECT_NEAR(step, speed * interval, 1.0) << hertz << " Hz, present " << i;
        }
        EXPECT_EQ(missed, 0) << hertz << " Hz";
    }
}

// A 60 Hz laptop with a 50 Hz TV as the target: the compositor's clock runs
// at the laptop's rate, so the TV's own blanks pace the frames; without them
// the TV's reported rate does, never the compositor's 60 Hz.
TEST_F(CaptionPacingTest, TheTargetScreensOwnRefreshesPaceItsFramesNotThePrimarys) {
    HWND window = g_app.caption->window;
    ShowWindow(window, SW_SHOWNOACTIVATE);
    RecordingViews views;
    MonitorEntry laptop = FakeScreen(L"\\\\.\\DISPLAY1", RECT{0, 0, 1920, 1080}, true);
    laptop.refreshHz = 60;
    MonitorEntry tv = FakeScreen(L"\\\\.\\DISPLAY2", RECT{1920, 0, 3840, 1080}, false);
    tv.refreshHz = 50;
    TakeInScreens(g_app.model, views, {laptop, tv});
    SelectTargetScreen(g_app.model, views, 1);
    const double speed = 62.5 * 3 * ScreenScale(g_app.model) / 1000.0;
    for (double blanks : {20.0, 0.0}) {
        const FakeClockPresents seen = RunOnFakeScreens(window, blanks, 1000.0 / 60, 40000.0 + 20000 * blanks, 5000.0);
        EXPECT_EQ(g_app.caption->refreshSource, blanks > 0 ? RefreshSource::TargetScreen : RefreshSource::TargetRate);
        ASSERT_GT(seen.refreshes.size(), 100u);
        for (size_t i = 2; i < seen.refreshes.size(); ++i) {
            EXPECT_NEAR(seen.refreshes[i] - seen.refreshes[i - 1], 20.0, 0.01) << blanks << ", present " << i;
            EXPECT_NEAR(seen.drawn[i] - seen.drawn[i - 1], speed * 20.0, 1.0) << blanks << ", present " << i;
        }
    }
    // The compositor at the target's own rate (it is the primary's too) is used when no blank is measured.
    const FakeClockPresents same = RunOnFakeScreens(window, 0.0, 20.0, 90000.0, 1000.0);
    EXPECT_EQ(g_app.caption->refreshSource, RefreshSource::Compositor);
    ASSERT_GT(same.refreshes.size(), 10u);
    const double phase = std::fmod(same.refreshes.back() - 5.0, 20.0);
    EXPECT_TRUE(phase < 0.01 || phase > 19.99) << "on the compositor's own blanks: " << phase;
}

// A frame held up past its refresh (a busy machine) shows the position of
// the refresh it is shown at: one longer step, never a burst of catching up.
TEST_F(CaptionPacingTest, AFrameThatMissesItsRefreshShowsTheNextRefreshsPosition) {
    HWND window = g_app.caption->window;
    ShowWindow(window, SW_SHOWNOACTIVATE);
    const double interval = 1000.0 / 60;
    g_app.caption->refreshGrid = [interval](double) { return RefreshGrid{0.0, interval}; };
    double nowMs = 20000.0;
    g_app.caption->lastFrameCounter = static_cast<LONGLONG>(nowMs * 10000);
    std::vector<double> refreshes;
    std::vector<double> offsets;
    unsigned long presented = g_app.caption->presentedFrames;
    for (int i = 0; i < 60; ++i) {
        nowMs += i == 30 ? 41.0 : 8.0;  // one tick 41 ms late: two refreshes pass without a frame
        fakeNow_ = static_cast<LONGLONG>(nowMs * 10000);
        SendMessageW(window, kCaptionFrameMessage, 0, 0);
        if (g_app.caption->presentedFrames != presented) {
            presented = g_app.caption->presentedFrames;
            refreshes.push_back(g_app.caption->pacer.lastRefreshMs());
            offsets.push_back(g_app.caption->motion.scrollOffset);
        }
    }
    const double speed = 62.5 * 3 * ScreenScale(g_app.model) / 1000.0;
    int longSteps = 0;
    for (size_t i = 2; i < refreshes.size(); ++i) {
        const double gap = refreshes[i] - refreshes[i - 1];
        const double refreshesPassed = std::round(gap / interval);
        EXPECT_NEAR(gap, refreshesPassed * interval, 1e-3) << "a frame off the refresh grid";
        EXPECT_NEAR(offsets[i] - offsets[i - 1], speed * gap, 1e-3) << "the position is not the refresh's";
        if (refreshesPassed > 1) ++longSteps;
        EXPECT_LE(refreshesPassed, 3) << "the late frame was followed by more than the refreshes it missed";
    }
    EXPECT_EQ(longSteps, 1);
}

// Only the band that holds text is presented, as a window of its own size;
// the view stays the caption as placed.
TEST_F(CaptionPacingTest, TheLayeredWindowIsOnlyAsLargeAsTheBandThatHoldsText) {
    HWND window = g_app.caption->window;
    for (ScrollDirection direction : {ScrollDirection::Horizontal, ScrollDirection::Vertical}) {
        g_app.model.settings.direction = direction;
        g_app.model.settings.x = 30;
        g_app.model.settings.y = 200;
        g_app.model.settings.width = direction == ScrollDirection::Horizontal ? 1200 : 900;
        g_app.model.settings.height = direction == ScrollDirection::Horizontal ? 160 : 700;
        ApplyCaptionPlacement(*g_app.caption);
        ShowWindow(window, SW_SHOWNOACTIVATE);
        g_app.caption->pacer.Invalidate();
        for (double now : {1000.0, 1100.0, 1200.0}) {
            StepCaptionMotion(*g_app.caption, static_cast<LONGLONG>(now * 10000));
            g_app.caption->pacer.Invalidate();
            ASSERT_TRUE(PresentCaptionFrame(*g_app.caption, window));
            const StripParameters& view = g_app.caption->layered.strip().parameters();
            EXPECT_EQ(view.viewWidth, g_app.model.settings.width) << "the view shrank with the window";
            EXPECT_EQ(view.viewHeight, g_app.model.settings.height) << "the view shrank with the window";
            const RECT band = g_app.caption->layered.TextBand();
            RECT r{};
            GetWindowRect(window, &r);
            EXPECT_EQ(r.left, 30 + band.left);
            EXPECT_EQ(r.top, 200 + band.top);
            EXPECT_EQ(r.right - r.left, band.right - band.left);
            EXPECT_EQ(r.bottom - r.top, band.bottom - band.top);
            if (direction == ScrollDirection::Horizontal) {
                EXPECT_EQ(r.right - r.left, 1200);
                EXPECT_LT(r.bottom - r.top, 160 * 2 / 3);
            } else {
                EXPECT_EQ(r.bottom - r.top, 700);
                EXPECT_LT(r.right - r.left, 900 / 2);
            }
        }
    }
    g_app.model.settings.direction = ScrollDirection::Horizontal;
}

// A vertical caption placed over a whole screen is shown at the band that
// holds its text from its first show on, and never at exactly a monitor's
// size, which a window manager would take for a full-screen window.
TEST_F(CaptionPacingTest, AVerticalCaptionIsNeverShownAtItsScreensSize) {
    HWND window = g_app.caption->window;
    const std::vector<MonitorEntry> screens = AttachedMonitors();
    ASSERT_FALSE(screens.empty());
    const RECT screen = screens[0].monitorRect;
    g_app.model.settings.monitor = screens[0].deviceName;
    g_app.model.settings.direction = ScrollDirection::Vertical;
    g_app.model.settings.x = screen.left;
    g_app.model.settings.y = screen.top;
    g_app.model.settings.width = screen.right - screen.left;
    g_app.model.settings.height = screen.bottom - screen.top;
    ShowWindow(window, SW_HIDE);
    ApplyCaptionPlacement(*g_app.caption);
    ASSERT_TRUE(IsWindowVisible(window));
    RECT r{};
    GetWindowRect(window, &r);
    EXPECT_LT(r.right - r.left, (screen.right - screen.left) / 2) << "shown wider than the band of two short rows";
    // Even a name as wide as the screen leaves the rows' left margin out.
    g_app.model.list.push_back({std::wstring(400, L'宽'), L"1元"});
    ApplyCaptionPlacement(*g_app.caption);
    GetWindowRect(window, &r);
    EXPECT_FALSE(EqualRect(&r, &screen));
    EXPECT_EQ(r.right, screen.right);
    EXPECT_EQ(r.bottom - r.top, screen.bottom - screen.top);
}

TEST_F(CaptionPacingTest, AHiddenCaptionDrawsAndPresentsNothing) {
    HWND window = g_app.caption->window;
    ShowWindow(window, SW_HIDE);
    const unsigned long before = g_app.caption->presentedFrames;
    for (double now = 8; now <= 200; now += 8) {
        EXPECT_FALSE(CaptionClockTick(*g_app.caption, window, static_cast<LONGLONG>(now * 10000)));
    }
    EXPECT_GT(g_app.caption->motion.scrollOffset, 0) << "the hidden caption's motion stood still";
    EXPECT_EQ(g_app.caption->presentedFrames, before);
    EXPECT_FALSE(g_app.caption->layered.hasStrip()) << "a hidden caption built its strip";
    // Paused and hidden, the clock rests even if measuring was under way.
    g_app.model.paused = true;
    g_app.caption->motion.measuring = true;
    EXPECT_FALSE(CaptionClockTick(*g_app.caption, window, 300 * 10000));
    MSG message{};
    while (PeekMessageW(&message, window, kCaptionFrameMessage, kCaptionFrameMessage, PM_REMOVE)) {
    }
    g_app.caption->motion.framePending = 0;
    CaptionTimerCallback(0, 0, reinterpret_cast<DWORD_PTR>(g_app.caption.get()), 0, 0);
    EXPECT_FALSE(PeekMessageW(&message, window, kCaptionFrameMessage, kCaptionFrameMessage, PM_REMOVE));
}

// A still frame measures what the view needs and a slice more, so that a
// new font on a paused long list never holds the panel up; the paused
// caption's clock then goes on with frames until the list is measured.
TEST_F(CaptionPacingTest, APausedCaptionGoesOnDrawingUntilItsListIsMeasured) {
    g_app.model.list.clear();
    for (int i = 0; i < 40000; ++i) g_app.model.list.push_back({L"Rene\u0301 " + std::to_wstring(i), std::to_wstring(i) + L"元"});
    g_app.model.paused = true;
    HWND window = g_app.caption->window;
    ShowWindow(window, SW_SHOWNOACTIVATE);
    g_app.caption->stripDirty = true;
    g_app.caption->pacer.Invalidate();
    ASSERT_TRUE(PresentCaptionFrame(*g_app.caption, window));
    ASSERT_TRUE(g_app.caption->layered.hasStrip());
    EXPECT_TRUE(g_app.caption->motion.measuring) << "40,000 entries were measured in one still frame";
    const auto clockPosts = [&] {
        MSG message{};
        while (PeekMessageW(&message, window, kCaptionFrameMessage, kCaptionFrameMessage, PM_REMOVE)) {
        }
        g_app.caption->motion.framePending = 0;
        CaptionTimerCallback(0, 0, reinterpret_cast<DWORD_PTR>(g_app.caption.get()), 0, 0);
        return PeekMessageW(&message, window, kCaptionFrameMessage, kCaptionFrameMessage, PM_REMOVE) != FALSE;
    };
    EXPECT_TRUE(clockPosts()) << "paused, the clock stopped with the list half measured";
    const double offset = g_app.caption->motion.scrollOffset;
    int frames = 1;
    while (g_app.caption->motion.measuring && frames < 10000) {
        SendMessageW(window, kCaptionFrameMessage, 0, 0);
        ++frames;
    }
    EXPECT_GT(frames, 2);
    EXPECT_TRUE(g_app.caption->layered.strip().complete());
    EXPECT_EQ(g_app.caption->motion.scrollOffset, offset) << "the paused caption moved";
    EXPECT_FALSE(clockPosts()) << "a paused caption with nothing to measure still gets frames";
}

TEST_F(CaptionPacingTest, ADisplayChangeTakesInTheTargetScreensNewRefreshRate) {
    RecordingViews views;
    MonitorEntry screen = FakeScreen(L"\\\\.\\DISPLAY1", RECT{0, 0, 1920, 1080}, true);
    screen.refreshHz = 144;
    TakeInScreens(g_app.model, views, {screen});
    EXPECT_DOUBLE_EQ(TargetRefreshIntervalMs(g_app.model), 1000.0 / 144);
    screen.refreshHz = 1;  // a driver that does not know
    TakeInScreens(g_app.model, views, {screen});
    EXPECT_DOUBLE_EQ(TargetRefreshIntervalMs(g_app.model), 1000.0 / 60);
    // The real screens report what their display settings say.
    TakeInScreens(g_app.model, views, AttachedMonitors());
    DEVMODEW mode{};
    mode.dmSize = sizeof(mode);
    ASSERT_TRUE(EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &mode));
    EXPECT_DOUBLE_EQ(TargetRefreshIntervalMs(g_app.model), RefreshIntervalMs(mode.dmDisplayFrequency));
}

}  // namespace
