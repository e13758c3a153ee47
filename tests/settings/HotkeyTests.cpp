/*
 * Tests hotkey parsing, hotkey registration, the panel hotkey, the playback toggle and the tray
 * menu. ParseHotkey turns a text such as "Ctrl+Alt+D" into modifier flags, a virtual key and a
 * validity flag. KeepUsableHotkeys puts defaults in place of unusable texts before RegisterHotkeys
 * gives the four bindings to the system, or to a registration function passed in. RegisterHotkeys
 * counts successes in g_app.registeredHotkeyCount and records failure codes in model.hotkeyErrors,
 * which HeldHotkeysText turns into a message. The registration fixture gives the bindings a popup
 * window to own and unregisters them in teardown, so no combination stays held into the next test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "FreshAppState.h"
#include "RecordingViews.h"
#include "TestFolder.h"
#include "model/Model.h"
#include "ui/panel/ControlPanel.h"
#include "app/ProgramExit.h"
#include "ui/panel/PlaybackView.h"
#include "ui/tray/Tray.h"
#include "commands/SettingsCommands.h"
#include "app/Hotkeys.h"
#include "app/ProgramViews.h"

namespace {

// Checks all three fields for each text; streaming `text` names the failing input in the test
// output.
void ExpectParse(const wchar_t* text, UINT modifiers, UINT key, bool valid) {
    const ParsedHotkey p = ParseHotkey(text);
    EXPECT_EQ(p.binding.modifiers, modifiers) << text;
    EXPECT_EQ(p.binding.virtualKey, key) << text;
    EXPECT_EQ(p.valid, valid) << text;
}

TEST(Hotkeys, TheGrammarOfTheExamples) {
    ExpectParse(L"Ctrl+Alt+D", MOD_CONTROL | MOD_ALT, 'D', true);
    ExpectParse(L" ctrl + shift + f5 ", MOD_CONTROL | MOD_SHIFT, VK_F5, true);
    ExpectParse(L"Ctrl+Alt+F", MOD_CONTROL | MOD_ALT, 'F', true);
    // When several plain keys are given, the last one wins, here 'E'.
    ExpectParse(L"Ctrl+Alt+D+E", MOD_CONTROL | MOD_ALT, 'E', true);
    ExpectParse(L"Control+Win+9", MOD_CONTROL | MOD_WIN, '9', true);
    // F25 is past the function-key range: the key stays 0 and the binding is invalid, while its
    // modifiers still parse.
    ExpectParse(L"Alt+F25", MOD_ALT, 0, false);
    ExpectParse(L"Ctrl+Alt+Del", MOD_CONTROL | MOD_ALT, 0, false);
    // A key with no modifier parses but is not valid.
    ExpectParse(L"D", 0, 'D', false);
    ExpectParse(L"", 0, 0, false);
}

TEST(Hotkeys, FunctionKeysAndOddTokens) {
    ExpectParse(L"Alt+F1", MOD_ALT, VK_F1, true);
    ExpectParse(L"Alt+F24", MOD_ALT, VK_F24, true);
    // F1 and F24 are accepted, F0 is not, so the function keys run from 1 to 24.
    ExpectParse(L"Alt+F0", MOD_ALT, 0, false);
    ExpectParse(L"Alt+F12x", MOD_ALT, VK_F12, true);  // anything after the digits is ignored
    ExpectParse(L"Alt+Fx", MOD_ALT, 0, false);
    ExpectParse(L"Alt++F3+", MOD_ALT, VK_F3, true);  // empty tokens are ignored
    // Case is ignored, and tab, CR and LF are trimmed like spaces; lower-case q gives 'Q'.
    ExpectParse(L"ALT+SHIFT+\tq\r\n", MOD_ALT | MOD_SHIFT, 'Q', true);
    ExpectParse(L"Ctrl+Ä", MOD_CONTROL, 0, false);  // only ASCII letters count
}

class HotkeyRegistrationTest : public testing::Test {
protected:
    void SetUp() override {
        StartFreshAppState();
        g_app.model.settingsPath = folder_.File(L"settings.ini");
        // A hidden popup STATIC window is enough to own the registrations and to be shown or
        // hidden by the panel hotkey.
        g_app.panel->window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                             nullptr, nullptr);
        ASSERT_NE(g_app.panel->window, nullptr);
    }
    void TearDown() override {
        // Unregistering before destroying the window releases the combinations for later tests and
        // for other programs.
        UnregisterHotkeys(g_app.panel->window);
        DestroyWindow(g_app.panel->window);
        g_app.panel->window = nullptr;
    }
    TestFolder folder_;
};

TEST_F(HotkeyRegistrationTest, UnusableTextsAreReplacedByTheirDefaults) {
    // "Alt" names no key, so it is unusable and goes back to its default; "ctrl+alt+x" is valid
    // and keeps its spelling.
    g_app.model.settings.value = L"Alt";
    g_app.model.settings.pause = L"ctrl+alt+x";
    KeepUsableHotkeys(g_app.model);
    RegisterHotkeys(g_app);
    EXPECT_EQ(g_app.model.settings.value, L"Ctrl+Alt+D");
    EXPECT_EQ(g_app.model.settings.pause, L"ctrl+alt+x");  // kept as typed
    // Four bindings are registered: value, horizontal, vertical and pause.
    EXPECT_EQ(g_app.registeredHotkeyCount, 4);
    // Registering again first removes all four, so nothing is held twice.
    RegisterHotkeys(g_app);
    EXPECT_EQ(g_app.registeredHotkeyCount, 4);
    // The combination is really ours now: a second registration of it fails.
    HWND other = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    // RegisterHotKey fails for a combination that another window holds, which shows the program's
    // registration took it.
    EXPECT_FALSE(RegisterHotKey(other, 9, MOD_CONTROL | MOD_ALT, 'X'));
    DestroyWindow(other);
}

// One call received by the registration function passed in.
struct RegisteredCall {
    int id;
    UINT modifiers;
    UINT key;
};
// The registration lambda below captures nothing, so it records its calls here; the test clears it
// first.
std::vector<RegisteredCall> g_registered;

TEST_F(HotkeyRegistrationTest, AHeldKeyFiresOnceAndACombinationHeldElsewhereIsNamed) {
    // Through the system's stand-in: every binding asks for no auto-repeat,
    // keeping its own modifiers; the pause key is held by another program.
    g_registered.clear();
    RegisterHotkeys(g_app, [](HWND, int id, UINT modifiers, UINT key) -> BOOL {
        g_registered.push_back({id, modifiers, key});
        // Only id 4, the pause binding with key 'P', fails; SetLastError supplies the code that
        // ends up in hotkeyErrors.
        if (id != 4) return TRUE;
        SetLastError(ERROR_HOTKEY_ALREADY_REGISTERED);
        return FALSE;
    });
    ASSERT_EQ(g_registered.size(), 4u);
    for (const RegisteredCall& call : g_registered) {
        EXPECT_EQ(call.modifiers, static_cast<UINT>(MOD_CONTROL | MOD_ALT | MOD_NOREPEAT)) << call.id;
    }
    // The fourth call carries pause's default key, so ids 1 to 4 map to indices 0 to 3 of
    // hotkeyErrors.
    EXPECT_EQ(g_registered[3].key, static_cast<UINT>('P'));
    EXPECT_EQ(g_app.registeredHotkeyCount, 3);
    EXPECT_EQ(g_app.model.hotkeyErrors[3], static_cast<unsigned long>(ERROR_HOTKEY_ALREADY_REGISTERED));
    EXPECT_EQ(HeldHotkeysText(g_app.model), L"快捷键 Ctrl+Alt+P 已被其他程序占用，请在“快捷键”页换一个组合");

    // The system itself accepts the flag, and a free combination is no longer named.
    RegisterHotkeys(g_app);
    EXPECT_EQ(g_app.registeredHotkeyCount, 4);
    EXPECT_EQ(HeldHotkeysText(g_app.model), L"");
}

TEST_F(HotkeyRegistrationTest, ApplyingTheFieldsFillsEmptyOnesWithDefaultsAndSaves) {
    // Texts in order value, horizontal, vertical, pause: whitespace-only and empty texts take
    // their defaults, and "Alt" is replaced as unusable.
    ApplyHotkeyTexts(g_app.model, *g_app.views, {L"  ", L"Ctrl+Shift+F9", L"", L"Alt"});
    EXPECT_EQ(g_app.model.settings.value, L"Ctrl+Alt+D");
    EXPECT_EQ(g_app.model.settings.horizontal, L"Ctrl+Shift+F9");
    EXPECT_EQ(g_app.model.settings.vertical, L"Ctrl+Alt+V");
    EXPECT_EQ(g_app.model.settings.pause, L"Ctrl+Alt+P");
    EXPECT_TRUE(FileExists(g_app.model.settingsPath));
}

TEST_F(HotkeyRegistrationTest, HotkeyOneTogglesThePanel) {
    ShowWindow(g_app.panel->window, SW_SHOW);
    // HandleHotkey returns true for an id it handles; id 1 flips the panel's visibility each time.
    EXPECT_TRUE(HandleHotkey(g_app, 1));
    EXPECT_FALSE(IsWindowVisible(g_app.panel->window));
    EXPECT_TRUE(HandleHotkey(g_app, 1));
    EXPECT_TRUE(IsWindowVisible(g_app.panel->window));
    // Id 7 is none of the four bindings, so nothing is handled.
    EXPECT_FALSE(HandleHotkey(g_app, 7));
}

TEST(Playback, ButtonTextsFollowTheState) {
    EXPECT_STREQ(PlayButtonText(true, false), L"开始播放");
    EXPECT_STREQ(PlayButtonText(false, true), L"暂停并隐藏");
    EXPECT_STREQ(PlayButtonText(true, true), L"继续播放");
}

TEST(Playback, TogglingPausesAndContinues) {
    // RecordingViews counts the notifications the command sends instead of updating windows.
    Model app;  // a model of its own: the command needs no window
    RecordingViews views;
    ASSERT_TRUE(app.paused);
    TogglePlayback(app, views);
    EXPECT_FALSE(app.paused);
    EXPECT_TRUE(app.playbackEverToggled);
    TogglePlayback(app, views);
    EXPECT_TRUE(app.paused);
    // Each toggle notifies the views once.
    EXPECT_EQ(views.playbackChanges, 2);
}

TEST(Tray, MenuItemsFollowThePlaybackState) {
    for (bool paused : {true, false}) {
        const UniqueMenu owned = BuildTrayMenu(paused);
        HMENU menu = owned.get();
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(GetMenuItemCount(menu), 5);
        // Expected ids by position; 0 marks the separator, whose id is not checked and whose text
        // is empty.
        const UINT ids[] = {40001, 40004, 40003, 0, 40002};
        const wchar_t* texts[] = {L"显示控制面板", paused ? L"继续" : L"暂停", L"恢复默认设置", L"", L"退出程序"};
        for (int i = 0; i < 5; ++i) {
            wchar_t text[32] = {};
            // MF_BYPOSITION reads by index; 32 wide characters hold every expected text.
            GetMenuStringW(menu, static_cast<UINT>(i), text, 32, MF_BYPOSITION);
            EXPECT_STREQ(text, texts[i]);
            if (ids[i] != 0) {
                EXPECT_EQ(GetMenuItemID(menu, i), ids[i]);
            }
        }
        DestroyMenu(menu);
    }
}

}  // namespace
