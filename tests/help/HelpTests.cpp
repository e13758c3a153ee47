// The help: chapter texts with the current hotkeys, and the window opened by
// F1 and the help menu.
#include <gtest/gtest.h>

#include "KeyInput.h"
#include "TableTestHelpers.h"
#include "core/help/HelpChapters.h"
#include "ui/help/HelpWindow.h"

namespace {

// Cuts the text at its first CR LF. When there is none, find returns npos and substr keeps the
// whole text, so a one-line text is its own first line.
std::wstring FirstLine(const std::wstring& text) { return text.substr(0, text.find(L"\r\n")); }

// Chapters 0 to 4 open with their entries in kHelpChapterTitles, and chapter 5 opens with a
// different first line. Indices out of range are clamped: -3 reads as chapter 0 and 9 as chapter
// 5, the last one.
TEST(HelpChapters, TitlesOpenTheirChaptersAndIndicesAreClamped) {
    const AppSettings settings;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(FirstLine(HelpChapterText(i, settings)), kHelpChapterTitles[static_cast<size_t>(i)]);
    EXPECT_EQ(FirstLine(HelpChapterText(5, settings)), L"Velmaro v2.1.3");
    EXPECT_EQ(HelpChapterText(-3, settings), HelpChapterText(0, settings));
    EXPECT_EQ(HelpChapterText(9, settings), HelpChapterText(5, settings));
    // Paragraphs are separated by an empty line: two CR LF in a row.
    const std::wstring opening = L"快速上手教程\r\n\r\n1. 添加名单\r\n";
    EXPECT_EQ(HelpChapterText(0, settings).substr(0, opening.size()), opening);
    // Chapter 1 carries a sample list with each name and amount on a line of its own, separated by
    // four spaces.
    EXPECT_NE(HelpChapterText(1, settings).find(L"\r\n张三    1000\r\n李四    1888.88\r\n"), std::wstring::npos);
}

TEST(HelpChapters, TheHotkeyChapterShowsTheStoredTexts) {
    AppSettings settings;
    settings.pause = L"ctrl+shift+F9";
    // Only pause is changed, so its line shows the stored text as written, lower case included.
    // The other three lines show the default settings' texts. The search runs on into the
    // following blank line, which proves the block ends after the fourth hotkey.
    const std::wstring text = HelpChapterText(3, settings);
    EXPECT_NE(text.find(L"当前全局快捷键\r\n显示或隐藏控制面板：Ctrl+Alt+D\r\n横向滚动：Ctrl+Alt+H\r\n纵向滚动：Ctrl+Alt+V\r\n"
                        L"暂停隐藏或继续：ctrl+shift+F9\r\n\r\n这些全局快捷键"),
              std::wstring::npos);
}

class HelpWindowTest : public TableTest {
protected:
    void TearDown() override {
        // Destroys the help window and clears its handle before the base TearDown, so the next
        // test starts with no help window open.
        if (g_app.panel->help.window) DestroyWindow(g_app.panel->help.window);
        g_app.panel->help.window = nullptr;
        TableTest::TearDown();
    }

    HWND Item(int id) const { return GetDlgItem(g_app.panel->help.window, id); }
    // The combo box's current selection is the index of the chapter shown in the text box.
    int Chapter() const { return static_cast<int>(SendMessageW(Item(kIdHelpChapterList), CB_GETCURSEL, 0, 0)); }
};

TEST_F(HelpWindowTest, F1SwitchesAnOpenWindowToTheFirstChapter) {
    ShowHelp(g_app.panel->help, g_app.panel->dpiScale, 4);
    HWND window = g_app.panel->help.window;
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(TextOf(window), L"帮助 - Velmaro");
    EXPECT_EQ(Chapter(), 4);
    EXPECT_EQ(FirstLine(TextOf(Item(kIdHelpText))), L"保存、备份与恢复");
    EXPECT_EQ(SendMessageW(Item(kIdHelpChapterList), CB_GETCOUNT, 0, 0), 6);
    EXPECT_EQ(GetFocus(), Item(kIdHelpText));

    // F1 is routed from the name box while the help window is open. It must reuse that window and
    // reselect chapter 0.
    SetFocus(Control(kIdNameBox));
    RouteKey(Control(kIdNameBox), WM_KEYDOWN, VK_F1);
    EXPECT_EQ(g_app.panel->help.window, window);  // not a second window
    EXPECT_EQ(Chapter(), 0);

    RECT r{};
    GetWindowRect(window, &r);
    // The window opens at 760 by 620, and WM_GETMINMAXINFO keeps it from being dragged below 460
    // by 360.
    EXPECT_EQ(r.right - r.left, 760);
    EXPECT_EQ(r.bottom - r.top, 620);
    MINMAXINFO info{};
    SendMessageW(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMinTrackSize.x, 460);
    EXPECT_EQ(info.ptMinTrackSize.y, 360);
}

TEST_F(HelpWindowTest, ChoosingAChapterOpensItAtItsTop) {
    ShowHelp(g_app.panel->help, g_app.panel->dpiScale, 1);
    HWND text = Item(kIdHelpText);
    // Scrolls ten lines down and asserts that the text moved. The later zero check then proves
    // that the chapter change scrolled back to the top, rather than the text never having left it.
    SendMessageW(text, EM_LINESCROLL, 0, 10);
    ASSERT_GT(SendMessageW(text, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
    SendMessageW(Item(kIdHelpChapterList), CB_SETCURSEL, 2, 0);
    // CB_SETCURSEL sends no notification, so the test sends the CBN_SELCHANGE command itself, as
    // the combo box would on a pick by the user.
    SendMessageW(g_app.panel->help.window, WM_COMMAND, MAKEWPARAM(kIdHelpChapterList, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(Item(kIdHelpChapterList)));
    EXPECT_EQ(FirstLine(TextOf(text)), L"播放与双屏演示");
    EXPECT_EQ(SendMessageW(text, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
}

TEST_F(HelpWindowTest, TheHotkeyChapterReopenedShowsAChangedHotkey) {
    ShowHelp(g_app.panel->help, g_app.panel->dpiScale, 3);
    // Changing the setting between two ShowHelp calls for the same chapter shows that the text is
    // rebuilt from g_app.model.settings on each call.
    g_app.model.settings.pause = L"Ctrl+Alt+F8";
    ShowHelp(g_app.panel->help, g_app.panel->dpiScale, 3);
    EXPECT_NE(TextOf(Item(kIdHelpText)).find(L"暂停隐藏或继续：Ctrl+Alt+F8"), std::wstring::npos);
}

TEST_F(HelpWindowTest, CloseDestroysTheWindow) {
    ShowHelp(g_app.panel->help, g_app.panel->dpiScale, 0);
    HWND window = g_app.panel->help.window;
    // The Close button destroys the window and also clears help.window, so the struct is not left
    // holding a dead handle.
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(kIdHelpCloseButton, BN_CLICKED), 0);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(g_app.panel->help.window, nullptr);
}

}  // namespace
