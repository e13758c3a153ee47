/*
 * Tests how scroll-direction records, dock offsets, target-screen choice, default restoring and
 * the minimum caption height act on the global g_app model. The SettingsRecordTest fixture
 * rebuilds that state before each test: two fake screens, a settings file path inside a
 * TestFolder, default settings and direction records, and a one-entry list. Horizontal values live
 * in the active settings, and the other direction waits in directions.layouts[1]. SwitchDirection
 * swaps the two and saves the file. Several tests check FileExists to tell whether an action saved
 * the settings.
 */
#include <gtest/gtest.h>

#include "ui/panel/TargetScreen.h"
#include "FreshAppState.h"
#include "Confirmation.h"
#include "FakeMonitors.h"
#include "TestFolder.h"
#include "app/AppState.h"
#include "ui/panel/ControlPanel.h"
#include "ui/caption/CaptionContent.h"
#include "ui/caption/CaptionPlacement.h"
#include "commands/SettingsCommands.h"
#include "app/ProgramViews.h"

namespace {

// Two screens side by side: a primary 1920 × 1080 with a 40-pixel taskbar and
// a 2560 × 1440 stage screen to its left.
class SettingsRecordTest : public testing::Test {
protected:
    // Monitors must be set before the defaults are built, because those defaults come from the
    // primary work area. Here that area is 1920 × 1040, the 1080 screen height minus the 40-pixel
    // taskbar.
    void SetUp() override {
        StartFreshAppState();
        g_app.model.monitors = {FakeScreen(L"\\\\.\\DISPLAY1", {0, 0, 1920, 1080}, true, 40),
                          FakeScreen(L"\\\\.\\DISPLAY2", {-2560, 0, 0, 1440}, false)};
        // The settings file lives in the test folder and is not written during SetUp, so a later
        // FileExists result shows only what the test itself saved.
        g_app.model.settingsPath = folder_.File(L"settings.ini");
        g_app.model.settings = MakeDefaultSettings(g_app.model);
        g_app.model.directions = MakeDefaultDirectionRecords(PrimaryWorkArea(g_app.model));
        // One list entry lets the restore tests prove that the list survives.
        g_app.model.list = {{L"张三", L"100元"}};
    }

    TestFolder folder_;
};

// The default horizontal caption sits on the bottom of the work area, at y = 1040 − 128 = 912. The
// vertical layout fills the work-area height.
TEST_F(SettingsRecordTest, DefaultsComeFromThePrimaryWorkArea) {
    const AppSettings& s = g_app.model.settings;
    EXPECT_EQ(s.monitor, L"\\\\.\\DISPLAY1");
    EXPECT_EQ(s.x, 0);
    EXPECT_EQ(s.y, 1040 - 128);
    EXPECT_EQ(s.width, 1920);
    EXPECT_EQ(s.height, 128);
    const DirectionLayout& v = g_app.model.directions.layouts[1];
    EXPECT_EQ(v.height, 1040);
    EXPECT_EQ(v.nameAmountGap, 30);
    EXPECT_EQ(g_app.model.directions.docks[0].edge, DockEdge::Bottom);
    EXPECT_EQ(g_app.model.directions.docks[1].edge, DockEdge::Top);
}

// The vertical values come from the defaults. The speed of 4 set while vertical stays in
// layouts[1] after switching back.
TEST_F(SettingsRecordTest, SwitchingThereAndBackRestoresEveryActiveValue) {
    AppSettings& s = g_app.model.settings;
    s.x = 33;
    s.y = 800;
    s.width = 1500;
    s.height = 150;
    s.nameAmountGap = 17;
    s.speed = 9;
    SwitchDirection(g_app.model, *g_app.views, ScrollDirection::Vertical);
    EXPECT_EQ(s.direction, ScrollDirection::Vertical);
    EXPECT_EQ(s.height, 1040);
    EXPECT_EQ(s.nameAmountGap, 30);
    EXPECT_TRUE(FileExists(g_app.model.settingsPath));  // a switch saves
    s.speed = 4;
    SwitchDirection(g_app.model, *g_app.views, ScrollDirection::Horizontal);
    EXPECT_EQ(s.x, 33);
    EXPECT_EQ(s.y, 800);
    EXPECT_EQ(s.width, 1500);
    EXPECT_EQ(s.height, 150);
    EXPECT_EQ(s.nameAmountGap, 17);
    EXPECT_EQ(s.speed, 9);
    EXPECT_EQ(g_app.model.directions.layouts[1].speed, 4);
    EXPECT_EQ(g_app.model.directions.lastAppliedDirection, ScrollDirection::Horizontal);
    // The bottom dock offset was recorded from the active rectangle: 1040 − 950.
    EXPECT_EQ(g_app.model.directions.docks[0].bottomOffset, 90);
}

// The caption is already horizontal, so the switch returns early, leaving speed at 11 and writing
// no file.
TEST_F(SettingsRecordTest, SwitchingToThePlayingDirectionChangesAndSavesNothing) {
    g_app.model.settings.speed = 11;
    SwitchDirection(g_app.model, *g_app.views, ScrollDirection::Horizontal);
    EXPECT_EQ(g_app.model.settings.speed, 11);
    EXPECT_FALSE(FileExists(g_app.model.settingsPath));
}

TEST_F(SettingsRecordTest, RecordDockOffsetUpdatesOnlyTheCurrentEdge) {
    // The bottom of the caption is at 892 + 128 = 1020, so the bottom offset is 1040 − 1020 = 20.
    // The top offset keeps its default of 70.
    g_app.model.settings.y = 1040 - 20 - 128;
    RecordDockOffset(g_app.model, ScrollDirection::Horizontal);
    EXPECT_EQ(g_app.model.directions.docks[0].bottomOffset, 20);
    EXPECT_EQ(g_app.model.directions.docks[0].topOffset, 70);
}

TEST_F(SettingsRecordTest, RestoringDefaultsKeepsTheListAndResetsEverythingElse) {
    AppSettings& s = g_app.model.settings;
    s.thousandsSeparator = true;
    s.fontFace = L"黑体";
    s.value = L"Ctrl+F1";
    // The target screen and direction change first, so the restore has to undo both. The ASSERT
    // confirms the setup really moved the target.
    SelectTargetScreen(g_app.model, *g_app.views, 1);
    SwitchDirection(g_app.model, *g_app.views, ScrollDirection::Vertical);
    ASSERT_EQ(s.monitor, L"\\\\.\\DISPLAY2");

    RestoreDefaultSettings(g_app.model, *g_app.views);
    EXPECT_EQ(g_app.model.list.size(), 1u);
    EXPECT_FALSE(s.thousandsSeparator);
    EXPECT_EQ(s.fontFace, L"宋体");
    EXPECT_EQ(s.value, L"Ctrl+Alt+D");
    EXPECT_EQ(s.pause, L"Ctrl+Alt+P");
    EXPECT_EQ(s.direction, ScrollDirection::Horizontal);
    EXPECT_EQ(s.monitor, L"\\\\.\\DISPLAY1");
    EXPECT_EQ(s.x, 0);
    EXPECT_EQ(s.y, 1040 - 128);
    EXPECT_EQ(s.width, 1920);
    EXPECT_EQ(s.height, 128);
    EXPECT_TRUE(s.topMost);
    EXPECT_EQ(g_app.model.directions.layouts[1].x, 0);
    EXPECT_EQ(g_app.model.directions.docks[0].bottomOffset, 0);
}

// The horizontal caption keeps its 30-pixel gap to the bottom edge on the new screen. Its height
// scales with the screen: 128 × 1440 / 1040 ≈ 177, so y = 1440 − 177 − 30 = 1233.
TEST_F(SettingsRecordTest, PickingAnotherScreenMovesBothLayoutsByTheirDockEdges) {
    AppSettings& s = g_app.model.settings;
    s.y = 1040 - 128 - 30;  // 30 above the taskbar
    SelectTargetScreen(g_app.model, *g_app.views, 1);
    EXPECT_EQ(s.monitor, L"\\\\.\\DISPLAY2");
    EXPECT_EQ(s.x, -2560);
    EXPECT_EQ(s.width, 2560);
    EXPECT_EQ(s.height, 177);  // 128 × 1440 / 1040 = 177.2
    EXPECT_EQ(s.y, 1440 - 177 - 30);
    const DirectionLayout& v = g_app.model.directions.layouts[1];
    EXPECT_EQ(v.x, -2560);
    EXPECT_EQ(v.y, 70);  // docked at the top with the default offset
    EXPECT_EQ(v.height, 1440 - 70) << "the offset shrinks it, so it ends on the screen's bottom edge";
    EXPECT_TRUE(FileExists(g_app.model.settingsPath));

    // Picking the screen that already is the target moves nothing.
    const int x = s.x;
    SelectTargetScreen(g_app.model, *g_app.views, 1);
    EXPECT_EQ(s.x, x);
}

// A font size of 100 pushes MinimumCaptionHeight above 128. The caption grows upward so that its
// bottom edge stays at 1040, and the stored horizontal layout grows with it.
TEST_F(SettingsRecordTest, ALargeFontMakesTheHorizontalCaptionTaller) {
    AppSettings& s = g_app.model.settings;
    s.fontSize = 100;  // well over a 128-pixel caption
    const int minimum = MinimumCaptionHeight(*g_app.caption);
    ASSERT_GT(minimum, 128);
    EnsureMinimumCaptionHeight(*g_app.caption);
    EXPECT_EQ(s.height, minimum);
    EXPECT_EQ(s.y + s.height, 1040);  // it sat on the bottom edge and stays there
    EXPECT_EQ(g_app.model.directions.layouts[0].height, minimum);

    // The vertical direction has no such rule.
    SwitchDirection(g_app.model, *g_app.views, ScrollDirection::Vertical);
    s.height = 50;
    EnsureMinimumCaptionHeight(*g_app.caption);
    EXPECT_EQ(s.height, 50);
}

}  // namespace

namespace {

// HandleDisplayChange reads the real attached screens, so the primary one is looked up rather than
// assumed to be at index 0. The test checks only overlap with its work area, not exact
// coordinates.
TEST_F(SettingsRecordTest, AnUnpluggedTargetHandsTheCaptionToTheRemainingScreen) {
    AppSettings& s = g_app.model.settings;
    // The caption was set up on a screen that is no longer attached.
    s.monitor = L"\\\\.\\DISPLAY9";
    s.x = 6000;
    s.y = 900;
    // Both the active caption and the stored vertical layout start off-screen, so both must be
    // moved.
    g_app.model.directions.layouts[1] = DirectionLayout{6000, 0, 1920, 1080, 30, 3};
    HandleDisplayChange(*g_app.panel);  // the real screens of this display
    ASSERT_FALSE(g_app.model.monitors.empty());
    const MonitorEntry* primary = &g_app.model.monitors[0];
    for (const MonitorEntry& m : g_app.model.monitors) {
        if (m.primary) primary = &m;
    }
    EXPECT_EQ(s.monitor, primary->deviceName);
    RECT caption = ActiveCaptionRect(s);
    RECT overlap{};
    EXPECT_TRUE(IntersectRect(&overlap, &caption, &primary->workArea)) << "the caption must be findable";
    const DirectionLayout& v = g_app.model.directions.layouts[1];
    caption = RECT{v.x, v.y, v.x + v.width, v.y + v.height};
    EXPECT_TRUE(IntersectRect(&overlap, &caption, &primary->workArea));
}

// A hidden popup stands in for the panel window, with a dropdown combo as its child carrying
// control id 1046.
TEST_F(SettingsRecordTest, TargetScreenListShowsEveryScreenAndSelectsTheTarget) {
    HWND panel = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    HWND combo = CreateWindowExW(0, L"COMBOBOX", L"", WS_CHILD | CBS_DROPDOWNLIST, 0, 0, 100, 200, panel,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(1046)), nullptr, nullptr);
    ASSERT_NE(combo, nullptr);
    g_app.panel->window = panel;
    g_app.model.settings.monitor = L"\\\\.\\DISPLAY2";
    FillTargetScreenCombo(*g_app.panel);
    // The second fill must replace the entries, so the count stays at 2, one per screen.
    FillTargetScreenCombo(*g_app.panel);  // refilling does not add the entries twice
    ASSERT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 2);
    wchar_t text[64] = {};
    SendMessageW(combo, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, L"显示器 1（主屏）  1920×1080");
    SendMessageW(combo, CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, L"显示器 2  2560×1440");
    // Selection index 1 matches DISPLAY2, the target set above.
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 1);
    // Cleared so that g_app.panel holds no handle to the window destroyed next.
    g_app.panel->window = nullptr;
    DestroyWindow(panel);
}

}  // namespace

namespace {

// Hands AnswerConfirmation the dialog title, the button to press and a call to
// ConfirmRestoreDefaults. The returned ConfirmationSeen tells whether the dialog appeared, its
// text and its buttons.
ConfirmationSeen ConfirmAndAnswer(int answer) {
    return AnswerConfirmation(L"恢复默认", answer, [] { ConfirmRestoreDefaults(g_app.model, *g_app.views); });
}

// Answering No keeps fontSize at 77 and writes no file. Answering Yes resets it to the default of
// 35, saves, and keeps the single list entry.
TEST_F(SettingsRecordTest, RestoreDefaultsAsksFirstAndNoChangesNothing) {
    g_app.model.settings.fontSize = 77;
    ConfirmationSeen seen = ConfirmAndAnswer(IDNO);
    ASSERT_TRUE(seen.found);
    EXPECT_EQ(seen.text, L"确定要恢复默认设置吗？名单不会被清空。");
    EXPECT_TRUE(seen.yesAndNo);
    EXPECT_EQ(g_app.model.settings.fontSize, 77);
    EXPECT_FALSE(FileExists(g_app.model.settingsPath));

    seen = ConfirmAndAnswer(IDYES);
    ASSERT_TRUE(seen.found);
    EXPECT_EQ(g_app.model.settings.fontSize, 35);
    EXPECT_TRUE(FileExists(g_app.model.settingsPath));
    EXPECT_EQ(g_app.model.list.size(), 1u);
}

}  // namespace
