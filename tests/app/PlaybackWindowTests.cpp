// Playback, hotkeys, the tray callback and the exit path, driven through the
// real windows with the messages an operator's actions produce.
#include <gtest/gtest.h>

#include "ProgramWindowsTest.h"
#include "app/AppState.h"
#include "ui/caption/Caption.h"
#include "app/MessageLoop.h"
#include "app/ProgramExit.h"
#include "ui/panel/PlaybackView.h"
#include "app/Startup.h"
#include "ui/tray/Tray.h"
#include "ui/caption/CaptionMotion.h"
#include "ui/help/HelpWindow.h"
#include "ui/import/ImportWindow.h"
#include "ui/panel/ControlPanel.h"
#include "ui/panel/PanelIds.h"
#include "ui/panel/SettingsControls.h"
#include "app/Hotkeys.h"
#include "commands/SettingsCommands.h"
#include "platform/DisplayAwake.h"
#include "ui/panel/StatusLine.h"
#include "platform/SystemTimer.h"

#include <memory>
#include <utility>
#include <vector>

namespace {


// Each test starts with a one-entry list, the panel's play button found, and the hotkeys
// registered. The program's windows start paused, which several tests rely on.
class PlaybackWindowTest : public ProgramWindowsTest {
protected:
    void SetUp() override {
        ProgramWindowsTest::SetUp();
        g_app.model.list = {{L"张三", L"100元"}};
        playButton_ = GetDlgItem(g_app.panel->window, kIdPlayButton);
        ASSERT_NE(playButton_, nullptr);
        RegisterHotkeys(g_app);
    }
    void TearDown() override {
        if (g_app.panel->window) UnregisterHotkeys(g_app.panel->window);
        ProgramWindowsTest::TearDown();
    }

    // Reads at most 31 characters of the play button's label.
    std::wstring PlayLabel() const {
        wchar_t text[32] = {};
        GetWindowTextW(playButton_, text, 32);
        return text;
    }

    HWND playButton_ = nullptr;
};

TEST_F(PlaybackWindowTest, ThePlayButtonShowsAndHidesTheCaption) {
    EXPECT_FALSE(IsWindowVisible(g_app.caption->window));
    SendMessageW(g_app.panel->window, WM_COMMAND, MAKEWPARAM(kIdPlayButton, BN_CLICKED), 0);
    EXPECT_FALSE(g_app.model.paused);
    EXPECT_TRUE(IsWindowVisible(g_app.caption->window));
    EXPECT_EQ(PlayLabel(), L"暂停并隐藏");

    // The offset is set before hiding, so resuming can be checked against it.
    g_app.caption->motion.scrollOffset = 123.0f;
    SendMessageW(g_app.panel->window, WM_COMMAND, MAKEWPARAM(kIdPlayButton, BN_CLICKED), 0);
    EXPECT_TRUE(g_app.model.paused);
    EXPECT_FALSE(IsWindowVisible(g_app.caption->window));
    EXPECT_EQ(PlayLabel(), L"继续播放");

    // A minute later the caption continues where it was hidden.
    g_app.caption->lastFrameCounter -= 60 * g_app.caption->counterFrequency;
    SendMessageW(g_app.panel->window, WM_HOTKEY, 4, 0);
    EXPECT_FALSE(g_app.model.paused);
    SendMessageW(g_app.caption->window, WM_TIMER, kCaptionWindowTimer, 0);
    // After resuming and one timer frame, the offset must lie between 123 and 123 + 9.375 + 0.01 =
    // 132.385. So the hidden minute does not count as time to scroll.
    EXPECT_LT(g_app.caption->motion.scrollOffset, 123.0f + 50 * 0.0625f * 3 + 0.01f);
    EXPECT_GE(g_app.caption->motion.scrollOffset, 123.0f);
}

TEST_F(PlaybackWindowTest, ClosingThePanelOnlyHidesItWhileHotkeysCanBringItBack) {
    // All four hotkeys are registered in SetUp.
    ASSERT_EQ(g_app.registeredHotkeyCount, 4);
    ShowWindow(g_app.panel->window, SW_SHOW);
    SendMessageW(g_app.panel->window, WM_HOTKEY, 4, 0);  // playing
    // Closing the panel only hides it: the exiting flag stays false and the caption keeps playing.
    SendMessageW(g_app.panel->window, WM_CLOSE, 0, 0);
    EXPECT_FALSE(g_app.model.exiting);
    EXPECT_FALSE(IsWindowVisible(g_app.panel->window));
    EXPECT_TRUE(IsWindowVisible(g_app.caption->window));
    // The hotkeys are still ours.
    EXPECT_FALSE(RegisterHotKey(nullptr, 77, MOD_CONTROL | MOD_ALT, 'D'));
    EXPECT_EQ(GetLastError(), 1409u);  // ERROR_HOTKEY_ALREADY_REGISTERED
}

TEST_F(PlaybackWindowTest, HotkeyOneRestoresAMinimisedPanelAndHidesAVisibleOne) {
    ShowWindow(g_app.panel->window, SW_SHOWMINNOACTIVE);
    ASSERT_TRUE(IsIconic(g_app.panel->window));
    SendMessageW(g_app.panel->window, WM_HOTKEY, 1, 0);
    EXPECT_FALSE(IsIconic(g_app.panel->window));
    EXPECT_TRUE(IsWindowVisible(g_app.panel->window));
    SendMessageW(g_app.panel->window, WM_HOTKEY, 1, 0);
    EXPECT_FALSE(IsWindowVisible(g_app.panel->window));
    // Hotkey 1 touches only the panel, so the caption stays paused as it started.
    EXPECT_TRUE(g_app.model.paused);  // the caption is not affected
}

TEST_F(PlaybackWindowTest, HotkeyTwoWhileHorizontalPlaysChangesAndSavesNothing) {
    // Hotkey 2 asks for the horizontal direction, which is already set, so no settings file is
    // written.
    SendMessageW(g_app.panel->window, WM_HOTKEY, 2, 0);
    EXPECT_FALSE(FileExists(g_app.model.settingsPath));
    SendMessageW(g_app.panel->window, WM_HOTKEY, 3, 0);
    // Hotkey 3 changes the direction to vertical and saves the settings.
    EXPECT_EQ(g_app.model.settings.direction, ScrollDirection::Vertical);
    EXPECT_TRUE(FileExists(g_app.model.settingsPath));
}

// What the program asked of the power manager, through the system's stand-in.
struct PowerAsked {
    int created = 0;
    std::vector<std::pair<bool, POWER_REQUEST_TYPE>> requests;  // set (true) or cleared, in order
    std::vector<EXECUTION_STATE> threadStates;
    // When set, createRequest returns INVALID_HANDLE_VALUE.
    bool refuseRequests = false;
    // When set, setThreadExecutionState returns 0.
    bool refuseThreadState = false;
    std::wstring reason;
};
// The hooks are lambdas that capture nothing, so they reach the record through this global; each
// test resets it first.
PowerAsked g_power;
// The handle createRequest returns when requests are not refused.
HANDLE g_fakeRequest = reinterpret_cast<HANDLE>(0x5150);

// Builds the PowerCalls that DisplayAwake is given in these tests, each one logging into g_power.
PowerCalls FakePowerCalls() {
    PowerCalls calls{};
    calls.createRequest = [](REASON_CONTEXT* context) -> HANDLE {
        ++g_power.created;
        g_power.reason = context->Reason.SimpleReasonString;
        return g_power.refuseRequests ? INVALID_HANDLE_VALUE : g_fakeRequest;
    };
    calls.setRequest = [](HANDLE, POWER_REQUEST_TYPE type) -> BOOL {
        g_power.requests.push_back({true, type});
        return TRUE;
    };
    calls.clearRequest = [](HANDLE, POWER_REQUEST_TYPE type) -> BOOL {
        g_power.requests.push_back({false, type});
        return TRUE;
    };
    calls.setThreadExecutionState = [](EXECUTION_STATE state) -> EXECUTION_STATE {
        g_power.threadStates.push_back(state);
        // Returns 0 when refused and ES_CONTINUOUS otherwise, which the test treats as success.
        return g_power.refuseThreadState ? 0 : ES_CONTINUOUS;
    };
    return calls;
}

TEST_F(PlaybackWindowTest, TheDisplaysStayAwakeWhilePlayingAndOnlyThen) {
    g_power = PowerAsked{};
    g_app.displayAwake = std::make_unique<DisplayAwake>(FakePowerCalls());
    using Asked = std::vector<std::pair<bool, POWER_REQUEST_TYPE>>;
    EXPECT_FALSE(g_app.timerResolution->Held());
    SendMessageW(g_app.panel->window, WM_HOTKEY, 4, 0);  // play
    EXPECT_TRUE(g_app.displayAwake->Held());
    EXPECT_TRUE(g_app.timerResolution->Held()) << "the 1 ms resolution while playing";
    // Playing sets the display request and then the system request on the one request handle.
    EXPECT_EQ(g_power.requests, (Asked{{true, PowerRequestDisplayRequired}, {true, PowerRequestSystemRequired}}));
    EXPECT_EQ(g_power.reason, L"Velmaro 正在播放捐款名单字幕");
    // Hiding the panel changes nothing; a pause lets the displays sleep again.
    SendMessageW(g_app.panel->window, WM_CLOSE, 0, 0);
    // Hiding the panel leaves the requests as they were: still two entries.
    EXPECT_EQ(g_power.requests.size(), 2u);
    SendMessageW(g_app.panel->window, WM_HOTKEY, 4, 0);
    EXPECT_FALSE(g_app.displayAwake->Held());
    EXPECT_FALSE(g_app.timerResolution->Held());
    // Pausing clears both, making four entries in all.
    EXPECT_EQ(g_power.requests.size(), 4u);
    EXPECT_FALSE(g_power.requests[2].first);
    EXPECT_FALSE(g_power.requests[3].first);
    // Played again: the one request is set again; the exit clears it.
    SendMessageW(g_app.panel->window, WM_HOTKEY, 4, 0);
    // Playing again reuses the first request; createRequest was called only once.
    EXPECT_EQ(g_power.created, 1);
    EXPECT_TRUE(g_app.displayAwake->Held());
    SendMessageW(g_app.panel->window, WM_COMMAND, MAKEWPARAM(kIdTrayExit, 0), 0);
    EXPECT_FALSE(g_app.displayAwake->Held());
    EXPECT_FALSE(g_power.requests.back().first);
    // While power requests work, the thread execution state is never used.
    EXPECT_TRUE(g_power.threadStates.empty());
}

TEST_F(PlaybackWindowTest, WithoutAPowerRequestTheThreadKeepsTheDisplaysAwake) {
    g_power = PowerAsked{};
    g_power.refuseRequests = true;
    g_app.displayAwake = std::make_unique<DisplayAwake>(FakePowerCalls());
    SendMessageW(g_app.panel->window, WM_HOTKEY, 4, 0);
    // With the request refused, DisplayAwake falls back to the thread's execution state and keeps
    // a text saying why.
    EXPECT_EQ(g_app.displayAwake->HeldBy(), DisplayAwake::Method::ExecutionState);
    EXPECT_NE(g_app.displayAwake->Fallback().find(L"电源请求无法创建"), std::wstring::npos);
    SendMessageW(g_app.panel->window, WM_HOTKEY, 4, 0);
    // Play sets continuous, display and system; the pause then sets ES_CONTINUOUS alone.
    EXPECT_EQ(g_power.threadStates,
              (std::vector<EXECUTION_STATE>{ES_CONTINUOUS | ES_DISPLAY_REQUIRED | ES_SYSTEM_REQUIRED, ES_CONTINUOUS}));

    // Neither can be had: the operator is told once, where the power plan can still be set.
    g_power.refuseThreadState = true;
    // Both ways now fail: playing holds nothing and the status line says so.
    SendMessageW(g_app.panel->window, WM_HOTKEY, 4, 0);
    EXPECT_FALSE(g_app.displayAwake->Held());
    EXPECT_EQ(g_app.panel->statusText.rfind(L"正在播放，但无法请求 Windows 保持屏幕常亮", 0), 0u) << "told on the status line";
    // Pauses. The status is then reset, so the next play can be seen to tell nothing more.
    SendMessageW(g_app.panel->window, WM_HOTKEY, 4, 0);
    SetStatusText(*g_app.panel, L"就绪", false);
    SendMessageW(g_app.panel->window, WM_HOTKEY, 4, 0);
    EXPECT_EQ(g_app.panel->statusText, L"就绪") << "once, not at every play";
    // Pauses again, so the test ends paused.
    SendMessageW(g_app.panel->window, WM_HOTKEY, 4, 0);
}

TEST_F(PlaybackWindowTest, ExplorerStartedAgainGetsTheTrayIconBack) {
    // Explorer restarted: the icon it showed is gone. Without hotkeys either,
    // closing the panel would strand the operator until the broadcast adds it anew.
    g_app.panel->notifyIcon = NOTIFYICONDATAW{};
    UnregisterHotkeys(g_app.panel->window);
    g_app.registeredHotkeyCount = 0;
    EXPECT_FALSE(PanelCanBeBroughtBack(g_app));
    // The taskbar-created broadcast adds the tray icon again, filling the icon data for the panel
    // window and the tray callback message.
    SendMessageW(g_app.panel->window, TaskbarCreatedMessage(), 0, 0);
    EXPECT_EQ(g_app.panel->notifyIcon.cbSize, sizeof(NOTIFYICONDATAW));
    EXPECT_EQ(g_app.panel->notifyIcon.hWnd, g_app.panel->window);
    EXPECT_EQ(g_app.panel->notifyIcon.uCallbackMessage, kTrayCallbackMessage);
    EXPECT_TRUE(PanelCanBeBroughtBack(g_app));
    // Removes the icon this test added.
    Shell_NotifyIconW(NIM_DELETE, &g_app.panel->notifyIcon);
}

TEST_F(PlaybackWindowTest, AWorkAreaChangePlacesTheCaptionAgainAsADisplayChangeDoes) {
    const RECT work = TargetWorkArea(g_app.model);
    // The caption below the work area, as after the taskbar grew over it.
    g_app.model.settings.y = work.bottom + 40;
    SendMessageW(g_app.panel->window, WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);
    // SPI_SETWORKAREA moves the caption up, so its bottom edge fits inside the work area, and the
    // window follows the new y.
    EXPECT_LE(g_app.model.settings.y + g_app.model.settings.height, work.bottom);
    RECT placed{};
    GetWindowRect(g_app.caption->window, &placed);
    EXPECT_EQ(placed.top, g_app.model.settings.y);
    // Any other setting's change leaves the caption where it is.
    g_app.model.settings.y = work.bottom + 40;
    // A wallpaper change leaves the stored position untouched.
    SendMessageW(g_app.panel->window, WM_SETTINGCHANGE, SPI_SETDESKWALLPAPER, 0);
    EXPECT_EQ(g_app.model.settings.y, work.bottom + 40);
}

TEST_F(PlaybackWindowTest, ALeftClickOnTheTrayIconShowsThePanel) {
    ShowWindow(g_app.panel->window, SW_HIDE);
    // Left button up shows the hidden panel.
    SendMessageW(g_app.panel->window, kTrayCallbackMessage, kTrayIconId, WM_LBUTTONUP);
    EXPECT_TRUE(IsWindowVisible(g_app.panel->window));
    ShowWindow(g_app.panel->window, SW_HIDE);
    // A mouse move over the icon leaves the panel hidden.
    SendMessageW(g_app.panel->window, kTrayCallbackMessage, kTrayIconId, WM_MOUSEMOVE);
    EXPECT_FALSE(IsWindowVisible(g_app.panel->window));
    SendMessageW(g_app.panel->window, kTrayCallbackMessage, kTrayIconId, WM_LBUTTONDBLCLK);
    EXPECT_TRUE(IsWindowVisible(g_app.panel->window));
}

TEST_F(PlaybackWindowTest, TheHotkeyPageAppliesItsFields) {
    const int ids[] = {kIdHotkeyPanelField, kIdHotkeyHorizontalField, kIdHotkeyVerticalField, kIdHotkeyPauseField};
    // Order: panel, horizontal, vertical, pause. The pause text has spaces around it, and the
    // horizontal and vertical texts are "Alt" and empty.
    const wchar_t* texts[] = {L"ctrl+alt+x", L"Alt", L"", L" Ctrl+Shift+F9 "};
    // Another program holds Ctrl+Shift+F9: the page says so beside its field.
    ASSERT_TRUE(RegisterHotKey(nullptr, 80, MOD_CONTROL | MOD_SHIFT, VK_F9));
    for (int i = 0; i < 4; ++i) {
        HWND field = FindPanelControl(*g_app.panel, ids[i]);
        ASSERT_NE(field, nullptr);
        SetWindowTextW(field, texts[i]);
    }
    // The checks below show the outcome: the pause text is stored trimmed, and the horizontal and
    // vertical fields, given "Alt" and an empty text, end as Ctrl+Alt+H and Ctrl+Alt+V.
    SendMessageW(g_app.panel->window, WM_COMMAND, MAKEWPARAM(kIdApplyHotkeys, BN_CLICKED), 0);
    EXPECT_EQ(g_app.model.settings.value, L"ctrl+alt+x");  // saved as typed
    EXPECT_EQ(g_app.model.settings.horizontal, L"Ctrl+Alt+H");
    EXPECT_EQ(g_app.model.settings.vertical, L"Ctrl+Alt+V");
    EXPECT_EQ(g_app.model.settings.pause, L"Ctrl+Shift+F9");
    EXPECT_TRUE(FileExists(g_app.model.settingsPath));
    EXPECT_FALSE(RegisterHotKey(nullptr, 78, MOD_CONTROL | MOD_ALT, 'X'));  // Ctrl+Alt+X is ours
    const auto note = [](int id) {
        wchar_t text[64] = {};
        GetWindowTextW(FindPanelControl(*g_app.panel, id), text, 64);
        return std::wstring(text);
    };
    EXPECT_EQ(note(kIdHotkeyPauseNote), L"已被其他程序占用");
    EXPECT_EQ(note(kIdHotkeyPanelNote), L"");
    // Three hotkeys are registered; the pause combination, held by id 80, is not.
    EXPECT_EQ(g_app.registeredHotkeyCount, 3);
    // Frees the combination this test took.
    UnregisterHotKey(nullptr, 80);
}

TEST_F(PlaybackWindowTest, AtStartAHotkeyHeldElsewhereIsNamedOnTheStatusLine) {
    UnregisterHotkeys(g_app.panel->window);
    // Taking Ctrl+Alt+P first makes the program's own registration of it fail.
    ASSERT_TRUE(RegisterHotKey(nullptr, 81, MOD_CONTROL | MOD_ALT, 'P'));
    RegisterHotkeys(g_app);
    TellHeldHotkeys();
    // The status line starts with this message, followed by the time.
    EXPECT_EQ(g_app.panel->statusText.rfind(L"快捷键 Ctrl+Alt+P 已被其他程序占用，请在“快捷键”页换一个组合  ", 0), 0u)
        << "with the time after it";
    UnregisterHotKey(nullptr, 81);
}

TEST_F(PlaybackWindowTest, ASecondInstanceRunsWithoutTheTakenHotkeys) {
    // The first instance holds them (registered in SetUp); a second panel gets none.
    HWND first = g_app.panel->window;
    // A plain popup window acts as the second instance's panel, so the hotkeys the first panel
    // holds cannot be registered again.
    HWND second = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    g_app.panel->window = second;
    RegisterHotkeys(g_app);
    EXPECT_EQ(g_app.registeredHotkeyCount, 0);
    // The hotkey texts stay in the settings even though none were registered.
    EXPECT_EQ(g_app.model.settings.value, L"Ctrl+Alt+D");  // the texts are kept
    // The first panel is restored before the second window is destroyed, so TearDown unregisters
    // the real panel's hotkeys.
    g_app.panel->window = first;
    DestroyWindow(second);
}

TEST_F(PlaybackWindowTest, ExitUnregistersSavesDestroysAndEndsTheLoop) {
    g_app.model.list.push_back({L"李四", L"200元"});
    // Open help and import windows go with the panel.
    ShowHelp(g_app.panel->help, g_app.panel->dpiScale, 2);
    OpenImportWindow(g_app.panel->import);
    HWND help = g_app.panel->help.window;
    HWND import = g_app.panel->import.window;
    ASSERT_TRUE(IsWindow(help));
    ASSERT_TRUE(IsWindow(import));
    SendMessageW(g_app.panel->window, WM_COMMAND, MAKEWPARAM(kIdTrayExit, 0), 0);
    // One exit command sets exiting, destroys both main windows with the help and import windows,
    // and clears their handles.
    EXPECT_TRUE(g_app.model.exiting);
    EXPECT_EQ(g_app.caption->window, nullptr);
    EXPECT_EQ(g_app.panel->window, nullptr);
    EXPECT_FALSE(IsWindow(help));
    EXPECT_FALSE(IsWindow(import));
    EXPECT_EQ(g_app.panel->help.window, nullptr);
    EXPECT_EQ(g_app.panel->import.window, nullptr);
    // All hotkeys are released: Ctrl+Alt+D can now be registered by id 79.
    EXPECT_EQ(g_app.registeredHotkeyCount, 0);
    EXPECT_TRUE(RegisterHotKey(nullptr, 79, MOD_CONTROL | MOD_ALT, 'D'));  // released
    UnregisterHotKey(nullptr, 79);
    // The exit also saves the settings and the changed list.
    EXPECT_TRUE(FileExists(g_app.model.settingsPath));
    EXPECT_NE(ReadBytes(g_app.model.listPath).find("\xE6\x9D\x8E\xE5\x9B\x9B,200"), std::string::npos);
    // The exit posted the quit message, so the loop ends at once with 0.
    EXPECT_EQ(RunMessageLoop(g_app), 0);
}

}  // namespace
