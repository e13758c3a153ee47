// The real windows, created in this process, driven by the messages an
// operator's actions produce.
#include <gtest/gtest.h>

#include <vector>

#include "CommonDialogs.h"
#include "KeyInput.h"
#include "PaintWaits.h"
#include "ProgramWindowsTest.h"
#include "app/Accelerators.h"
#include "app/AppState.h"
#include "ui/caption/Caption.h"
#include "platform/Dpi.h"
#include "app/MessageLoop.h"
#include "app/SingleInstance.h"
#include "app/Startup.h"
#include "ui/caption/CaptionMotion.h"
#include "ui/caption/DibSurface.h"
#include "ui/caption/CaptionPlacement.h"
#include "ui/caption/CaptionWindow.h"
#include "ui/panel/ControlPanel.h"
#include "ui/panel/PanelIds.h"
#include "ui/help/HelpWindow.h"
#include "platform/WindowText.h"
#include "ui/panel/SettingsControls.h"
#include "ui/panel/PanelPaint.h"

namespace {

std::vector<int> g_panelCommands;
WNDPROC g_originalPanelProc = nullptr;

// Records the clicks, menu and accelerator commands that reach the panel
// (not the edit boxes' notifications), then lets the panel act on them.
LRESULT CALLBACK RecordingPanelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND && HIWORD(wParam) <= 1) g_panelCommands.push_back(LOWORD(wParam));
    return CallWindowProcW(g_originalPanelProc, window, message, wParam, lParam);
}

class WindowTest : public ProgramWindowsTest {
protected:
    void SetUp() override {
        ProgramWindowsTest::SetUp();
        g_panelCommands.clear();
        g_originalPanelProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(g_app.panel->window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RecordingPanelProc)));
    }

    void TearDown() override {
        SetKeyDown(VK_CONTROL, false);
        for (HWND* w : {&g_app.panel->help.window, &g_app.panel->import.window}) {
            if (*w && IsWindow(*w)) DestroyWindow(*w);
            *w = nullptr;
        }
        ProgramWindowsTest::TearDown();
    }

    HWND MakeChildWindow(HWND parent) {
        return CreateWindowExW(0, L"STATIC", L"", parent ? WS_CHILD | WS_VISIBLE : WS_POPUP, 0, 0, 10, 10, parent,
                               nullptr, g_app.instance, nullptr);
    }
};

TEST_F(WindowTest, PanelAndCaptionAreCreatedAsTheProgramNeedsThem) {
    wchar_t title[64] = {};
    GetWindowTextW(g_app.panel->window, title, 64);
    EXPECT_STREQ(title, L"Velmaro v2.1.3");
    wchar_t className[64] = {};
    GetClassNameW(g_app.panel->window, className, 64);
    EXPECT_STREQ(className, L"VelmaroControlPanel");
    const LONG_PTR panelStyle = GetWindowLongPtrW(g_app.panel->window, GWL_STYLE);
    EXPECT_EQ(panelStyle & (WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN);

    GetClassNameW(g_app.caption->window, className, 64);
    EXPECT_STREQ(className, L"VelmaroWindow");
    const LONG_PTR exStyle = GetWindowLongPtrW(g_app.caption->window, GWL_EXSTYLE);
    const LONG_PTR wanted = WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW | WS_EX_TRANSPARENT | WS_EX_TOPMOST;
    EXPECT_EQ(exStyle & wanted, wanted);
    EXPECT_EQ(GetWindowLongPtrW(g_app.caption->window, GWL_STYLE) & WS_POPUP, WS_POPUP);
    EXPECT_FALSE(IsWindowVisible(g_app.caption->window));
    EXPECT_EQ(SendMessageW(g_app.caption->window, WM_NCHITTEST, 0, MAKELPARAM(20, 620)), HTTRANSPARENT);
}

TEST_F(WindowTest, PlacingAPausedCaptionMovesItButNeverShowsIt) {
    ShowWindow(g_app.caption->window, SW_SHOWNOACTIVATE);
    g_app.model.settings.x = 40;
    g_app.model.settings.y = 500;
    g_app.model.settings.width = 700;
    g_app.model.settings.height = 140;
    ApplyCaptionPlacement(*g_app.caption);
    EXPECT_FALSE(IsWindowVisible(g_app.caption->window));
    RECT r{};
    GetWindowRect(g_app.caption->window, &r);
    EXPECT_EQ(r.left, 40);
    EXPECT_EQ(r.top, 500);
    EXPECT_EQ(r.right - r.left, 700);
    EXPECT_EQ(r.bottom - r.top, 140);
}

// A window manager takes a pop-up as large as its screen's work area for a
// full-screen program, for good, and stacks a focused slide show above it.
TEST_F(WindowTest, AVerticalCaptionOverTheWholeWorkAreaIsNeverAWholeScreenWindow) {
    RECT work{};
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
    AppSettings& s = g_app.model.settings;
    s.direction = ScrollDirection::Vertical;
    s.x = work.left;
    s.y = work.top;
    s.width = work.right - work.left;
    s.height = work.bottom - work.top;
    // A name that wraps across the whole width: the text band is then the whole view.
    g_app.model.list = {{std::wstring(400, L'\u6350'), L"100元"}, {L"李四", L"200元"}};
    const auto coversWorkArea = [&work](HWND window) {
        RECT r{};
        GetWindowRect(window, &r);
        return r.left <= work.left && r.top <= work.top && r.right >= work.right && r.bottom >= work.bottom;
    };

    HWND made = CreateCaptionWindow(*g_app.caption, g_app.instance);
    ASSERT_NE(made, nullptr);
    EXPECT_FALSE(coversWorkArea(made));
    DestroyWindow(made);

    g_app.model.paused = true;
    ApplyCaptionPlacement(*g_app.caption);
    EXPECT_FALSE(coversWorkArea(g_app.caption->window));
    RECT hidden{};
    GetWindowRect(g_app.caption->window, &hidden);
    EXPECT_EQ(hidden.bottom - hidden.top, s.height);
    EXPECT_EQ(hidden.right - hidden.left, s.width - 1);

    // Playing, and at each present of the layered renderer, whose band is then the whole view.
    g_app.model.paused = false;
    ApplyCaptionPlacement(*g_app.caption);
    EXPECT_TRUE(IsWindowVisible(g_app.caption->window));
    for (int frame = 0; frame < 3; ++frame) {
        DispatchCaptionFrame(*g_app.caption, g_app.caption->window);
        EXPECT_FALSE(coversWorkArea(g_app.caption->window)) << "frame " << frame;
    }
    g_app.model.paused = true;
}

TEST_F(WindowTest, TopmostOrderFollowsTheSetting) {
    g_app.model.settings.topMost = false;
    ApplyCaptionPlacement(*g_app.caption);
    EXPECT_EQ(GetWindowLongPtrW(g_app.caption->window, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
    g_app.model.settings.topMost = true;
    ApplyCaptionPlacement(*g_app.caption);
    EXPECT_EQ(GetWindowLongPtrW(g_app.caption->window, GWL_EXSTYLE) & WS_EX_TOPMOST, WS_EX_TOPMOST);
}

TEST_F(WindowTest, WindowTimerTicksMoveAPlayingCaption) {
    g_app.model.paused = false;
    g_app.caption->counterFrequency = 0;  // each tick then counts as 16 ms
    g_app.caption->motion.scrollOffset = 0.0f;
    g_app.model.settings.speed = 3;
    SendMessageW(g_app.caption->window, WM_TIMER, kCaptionWindowTimer, 0);
    SendMessageW(g_app.caption->window, WM_TIMER, kCaptionWindowTimer, 0);
    EXPECT_FLOAT_EQ(g_app.caption->motion.scrollOffset, 2 * 16 * 0.0625f * 3);
    // The frame message clears the pending flag that the timer callback set.
    g_app.caption->motion.framePending = 1;
    SendMessageW(g_app.caption->window, kCaptionFrameMessage, 0, 0);
    EXPECT_EQ(g_app.caption->motion.framePending.load(), 0);
    g_app.model.paused = true;
    const float paused = g_app.caption->motion.scrollOffset;
    SendMessageW(g_app.caption->window, WM_TIMER, kCaptionWindowTimer, 0);
    EXPECT_FLOAT_EQ(g_app.caption->motion.scrollOffset, paused);
    LARGE_INTEGER frequency{};
    QueryPerformanceFrequency(&frequency);
    g_app.caption->counterFrequency = frequency.QuadPart;
}

TEST_F(WindowTest, TheCaptionIsMadeTopmostAgainWhileItPlays) {
    g_app.model.paused = false;
    ShowWindow(g_app.caption->window, SW_SHOWNOACTIVATE);
    SetWindowPos(g_app.caption->window, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ASSERT_EQ(GetWindowLongPtrW(g_app.caption->window, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
    g_app.caption->motion.lastTopmostCheck = 0;
    KeepCaptionTopmost(*g_app.caption, g_app.caption->window);
    EXPECT_EQ(GetWindowLongPtrW(g_app.caption->window, GWL_EXSTYLE) & WS_EX_TOPMOST, WS_EX_TOPMOST);

    // With the setting off nothing is re-asserted.
    g_app.model.settings.topMost = false;
    SetWindowPos(g_app.caption->window, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    g_app.caption->motion.lastTopmostCheck = 0;
    KeepCaptionTopmost(*g_app.caption, g_app.caption->window);
    EXPECT_EQ(GetWindowLongPtrW(g_app.caption->window, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
    g_app.model.paused = true;
}

TEST_F(WindowTest, ClosingWithoutAWayBackExitsAndSavesTheList) {
    g_app.model.list = {{L"张三", L"100元"}};
    SendMessageW(g_app.panel->window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(g_app.model.exiting);
    EXPECT_EQ(g_app.caption->window, nullptr);
    EXPECT_EQ(g_app.panel->window, nullptr);
    EXPECT_TRUE(TakeQuitMessage());
    EXPECT_EQ(ReadBytes(g_app.model.listPath), "\xEF\xBB\xBF# name,amount\n\xE5\xBC\xA0\xE4\xB8\x89,100\xE5\x85\x83\n");
}

TEST_F(WindowTest, ClosingWhileAHotkeyCanBringItBackOnlyHidesThePanel) {
    g_app.registeredHotkeyCount = 1;
    ShowWindow(g_app.panel->window, SW_SHOW);
    SendMessageW(g_app.panel->window, WM_CLOSE, 0, 0);
    EXPECT_FALSE(g_app.model.exiting);
    ASSERT_NE(g_app.panel->window, nullptr);
    EXPECT_TRUE(IsWindow(g_app.panel->window));
    EXPECT_FALSE(IsWindowVisible(g_app.panel->window));
    EXPECT_TRUE(IsWindow(g_app.caption->window));
    EXPECT_FALSE(TakeQuitMessage());
}

TEST_F(WindowTest, ASecondStartInTheFolderBringsTheHiddenPanelBackOrWaitsAndSaysNoneAnswered) {
    g_app.model.programFolder = folder_.path();
    ShowWindow(g_app.panel->window, SW_HIDE);
    // Another spelling of the same folder, as the second start may see it.
    std::wstring spelled = folder_.path() + L"\\";
    CharUpperBuffW(spelled.data(), static_cast<DWORD>(spelled.size()));
    EXPECT_TRUE(BringFirstInstanceForward(spelled, 0));
    EXPECT_TRUE(IsWindowVisible(g_app.panel->window));

    // No panel of that folder: it keeps asking for the whole wait, then gives up.
    ShowWindow(g_app.panel->window, SW_HIDE);
    const ULONGLONG start = GetTickCount64();
    EXPECT_FALSE(BringFirstInstanceForward(folder_.File(L"elsewhere"), 500));
    EXPECT_GE(GetTickCount64() - start, 450u);
    EXPECT_FALSE(IsWindowVisible(g_app.panel->window));
}

TEST_F(WindowTest, DestroyingTheCaptionOutsideTheExitPathDoesNotQuit) {
    DestroyWindow(g_app.caption->window);
    EXPECT_EQ(g_app.caption->window, nullptr);
    EXPECT_FALSE(TakeQuitMessage());
}

TEST_F(WindowTest, CtrlSOnThePanelAppliesAndSaves) {
    g_app.model.list = {{L"A", L"1元"}};
    ShowWindow(g_app.panel->window, SW_SHOW);
    SetFocus(g_app.panel->window);
    ASSERT_EQ(GetFocus(), g_app.panel->window);
    SetKeyDown(VK_CONTROL, true);
    RouteKey(g_app.panel->window, WM_KEYDOWN, 'S');
    SetKeyDown(VK_CONTROL, false);
    ASSERT_EQ(g_panelCommands.size(), 1u);
    EXPECT_EQ(g_panelCommands[0], kIdApplyAndSave);
    EXPECT_TRUE(FileExists(g_app.model.listPath));
}

TEST_F(WindowTest, AltKeysReachThePanelAsAcceleratorCommands) {
    g_app.accelerators.reset(CreateAltAcceleratorTable());
    ShowWindow(g_app.panel->window, SW_SHOW);
    SetFocus(g_app.panel->window);
    RouteKey(g_app.panel->window, WM_SYSKEYDOWN, '6');
    EXPECT_EQ(GetFocus(), FindPanelControl(*g_app.panel, 1054));  // Alt+6 focuses its box
    DialogAnswer cancel{kColourRedEdit, {}, IDCANCEL};  // Alt+7 opens the colour dialog
    EXPECT_TRUE(AnswerNextDialog(cancel, [&] { RouteKey(g_app.panel->window, WM_SYSKEYDOWN, '7'); }));
    // Alt+7 presses its check box, which reports the click to the panel.
    ASSERT_EQ(g_panelCommands.size(), 3u);
    EXPECT_EQ(g_panelCommands[0], 50033);
    EXPECT_EQ(g_panelCommands[1], 50032);
    EXPECT_EQ(g_panelCommands[2], 1053);

    // A key for the help window never reaches the accelerators.
    g_panelCommands.clear();
    g_app.panel->help.window = MakeChildWindow(nullptr);
    RouteKey(g_app.panel->help.window, WM_SYSKEYDOWN, 'N');
    EXPECT_TRUE(g_panelCommands.empty());

    g_app.accelerators.reset();
}

TEST_F(WindowTest, EscapeClosesTheHelpAndImportWindows) {
    g_app.panel->help.window = MakeChildWindow(nullptr);
    HWND helpChild = MakeChildWindow(g_app.panel->help.window);
    RouteKey(helpChild, WM_KEYDOWN, VK_ESCAPE);
    EXPECT_FALSE(IsWindow(g_app.panel->help.window));
    g_app.panel->help.window = nullptr;

    g_app.panel->import.window = MakeChildWindow(nullptr);
    RouteKey(g_app.panel->import.window, WM_KEYDOWN, VK_ESCAPE);
    EXPECT_FALSE(IsWindow(g_app.panel->import.window));
    g_app.panel->import.window = nullptr;
}

// Ctrl+Z and Ctrl+Y undo and redo list steps wherever the focus is in the
// panel; a text box with typing of its own undoes that first.
TEST_F(WindowTest, UndoAndRedoWorkFromAnywhereInThePanel) {
    ShowPanelInFront();
    HWND nameBox = Control(kIdNameBox);
    HWND amountBox = Control(kIdAmountBox);
    HWND search = Control(kIdSearchBox);
    // Enter adds the entry and leaves the focus in the empty name box: Ctrl+Z takes it back.
    SetWindowTextW(nameBox, L"王五");
    SetWindowTextW(amountBox, L"300");
    SetFocus(amountBox);
    RouteKey(amountBox, WM_KEYDOWN, VK_RETURN);
    ASSERT_EQ(g_app.model.list.size(), 1u);
    ASSERT_EQ(GetFocus(), nameBox);
    RouteKeyWith(VK_CONTROL, nameBox, 'Z');
    EXPECT_TRUE(g_app.model.list.empty());
    // From the search box, Ctrl+Y brings it back.
    SetFocus(search);
    RouteKeyWith(VK_CONTROL, search, 'Y');
    EXPECT_EQ(g_app.model.list.size(), 1u);
    // Typing of its own in the box is undone by the box, not by the list.
    SendMessageW(search, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"王"));
    ASSERT_TRUE(SendMessageW(search, EM_CANUNDO, 0, 0));
    RouteKeyWith(VK_CONTROL, search, 'Z');
    EXPECT_EQ(g_app.model.list.size(), 1u);
    SetWindowTextW(search, L"");

    // The focused 撤销 button greys itself out: the keyboard goes to the name box,
    // what is typed lands there, and Ctrl+Y still redoes.
    HWND undo = Control(kIdUndoButton);
    SetFocus(undo);
    SendMessageW(g_app.panel->window, WM_COMMAND, MAKEWPARAM(kIdUndoButton, BN_CLICKED), reinterpret_cast<LPARAM>(undo));
    DrainMessages();
    EXPECT_TRUE(g_app.model.list.empty());
    EXPECT_FALSE(IsWindowEnabled(undo));
    EXPECT_EQ(GetFocus(), nameBox);
    RouteKeyWith(VK_CONTROL, GetFocus(), 'Y');
    EXPECT_EQ(g_app.model.list.size(), 1u);
    SendMessageW(GetFocus(), WM_CHAR, L'李', 0);
    EXPECT_EQ(WindowText(nameBox), L"李");
}

// Moved, resized, maximised and restored: the model keeps the panel's normal
// rectangle and whether it is maximised, for the next start.
TEST_F(WindowTest, ThePanelKeepsItsPlaceAfterAMoveAndAMaximise) {
    ShowPanelInFront();
    HWND panel = g_app.panel->window;
    SetWindowPos(panel, nullptr, 120, 60, 1000, 700, SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(panel, WM_EXITSIZEMOVE, 0, 0);  // the end of the operator's drag
    RECT moved{};
    GetWindowRect(panel, &moved);
    EXPECT_TRUE(g_app.model.panelPlace.known);
    EXPECT_TRUE(EqualRect(&g_app.model.panelPlace.rect, &moved));
    EXPECT_FALSE(g_app.model.panelPlace.maximized);
    ShowWindow(panel, SW_MAXIMIZE);
    EXPECT_TRUE(g_app.model.panelPlace.maximized);
    EXPECT_TRUE(EqualRect(&g_app.model.panelPlace.rect, &moved));
    ShowWindow(panel, SW_RESTORE);
    EXPECT_FALSE(g_app.model.panelPlace.maximized);
    RECT restored{};
    GetWindowRect(panel, &restored);
    EXPECT_TRUE(EqualRect(&g_app.model.panelPlace.rect, &restored));
}

// Ctrl+Z held: the repeated keys keep the queue from ever emptying, so a
// WM_PAINT would wait for the end of the burst. Each step is painted as it
// is made instead, every part of the panel showing the same list.
TEST_F(WindowTest, EachUndoStepOfAHeldKeyIsPaintedBeforeTheNextKey) {
    ShowPanelInFront();
    HWND nameBox = Control(kIdNameBox);
    HWND amountBox = Control(kIdAmountBox);
    for (int i = 0; i < 8; ++i) {
        SetWindowTextW(nameBox, (L"捐款人" + std::to_wstring(i)).c_str());
        SetWindowTextW(amountBox, L"100");
        SetFocus(amountBox);
        RouteKey(amountBox, WM_KEYDOWN, VK_RETURN);
    }
    ASSERT_EQ(g_app.model.list.size(), 8u);
    HWND undo = Control(kIdUndoButton);
    SetFocus(undo);
    DrainMessages();
    ASSERT_FALSE(WaitsForPaint(g_app.panel->window));
    for (int i = 0; i < 8; ++i) PostMessageW(undo, WM_KEYDOWN, 'Z', i == 0 ? 1 : 0x40000001);
    SetKeyDown(VK_CONTROL, true);
    MSG m{};
    size_t expected = 8;
    while (PeekMessageW(&m, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE)) {
        RouteMessage(g_app, m);
        ASSERT_EQ(g_app.model.list.size(), --expected);
        EXPECT_FALSE(WaitsForPaint(g_app.panel->window)) << "after the step to " << expected << " entries";
    }
    SetKeyDown(VK_CONTROL, false);
    EXPECT_EQ(expected, 0u);
    DrainMessages();
}

// F1, then Esc, Alt+F4 or the close button: the panel has the keyboard
// again, in the control that had it, and what is typed next lands there.
TEST_F(WindowTest, ThePanelTakesTheKeyboardBackWhenTheHelpWindowCloses) {
    ShowPanelInFront();
    HWND search = Control(kIdSearchBox);
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        SetFocus(search);
        RouteKey(search, WM_KEYDOWN, VK_F1);
        HWND help = g_app.panel->help.window;
        ASSERT_NE(help, nullptr);
        SetForegroundWindow(help);
        SetFocus(GetDlgItem(help, kIdHelpText));
        DrainMessages();
        ASSERT_EQ(GetActiveWindow(), help);
        if (way == 0) RouteKey(GetFocus(), WM_KEYDOWN, VK_ESCAPE);
        if (way == 1) SendMessageW(help, WM_CLOSE, 0, 0);  // what Alt+F4 sends
        if (way == 2) SendMessageW(help, WM_COMMAND, MAKEWPARAM(kIdHelpCloseButton, BN_CLICKED), 0);
        DrainMessages();
        ASSERT_FALSE(IsWindow(help));
        EXPECT_EQ(GetActiveWindow(), g_app.panel->window);
        EXPECT_EQ(GetFocus(), search);
    }
    SendMessageW(GetFocus(), WM_CHAR, L'李', 0);
    EXPECT_EQ(WindowText(search), L"李");
}

// Reads one pixel of a top-down 32-bit DIB as COLORREF.
COLORREF PixelAt(const unsigned* bits, int width, int x, int y) {
    const unsigned p = bits[y * width + x];
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

TEST(PanelPaint, FrameZonesHaveTheirColoursAtAnyScale) {
    for (double scale : {1.0, 1.5}) {
        SCOPED_TRACE(scale);
        const int width = ScaleLogical(1160, scale);
        const int height = ScaleLogical(850, scale);
        DibSurface surface;
        ASSERT_TRUE(surface.Create(width, height));

        PanelFrame frame;
        frame.clientWidth = width;
        frame.clientHeight = height;
        frame.dpiScale = scale;
        frame.entryCount = 12;
        PaintPanelFrame(surface.dc(), frame);
        GdiFlush();

        const auto* p = reinterpret_cast<const unsigned*>(surface.pixels());
        auto S = [scale](int v) { return ScaleLogical(v, scale); };
        const int paneLeft = S(1160 - 368);
        EXPECT_EQ(PixelAt(p, width, 5, 5), RGB(0xFF, 0xFF, 0xFF));                      // header band
        EXPECT_EQ(PixelAt(p, width, 5, S(126) + 5), RGB(0xF6, 0xF8, 0xF9));             // list area
        EXPECT_EQ(PixelAt(p, width, paneLeft, S(300)), RGB(0xDD, 0xE3, 0xE7));          // divider
        EXPECT_EQ(PixelAt(p, width, paneLeft + S(20), S(300)), RGB(0xFF, 0xFF, 0xFF));  // right pane
        EXPECT_EQ(PixelAt(p, width, width / 2, height - 2), RGB(0xEC, 0xF1, 0xF3));     // status strip
        EXPECT_EQ(PixelAt(p, width, paneLeft + S(20), S(126) - 1), RGB(0xFF, 0xFF, 0xFF));

        // The entry count and the playback state are drawn into the status strip.
        auto inkIn = [&](int left, int right) {
            int ink = 0;
            for (int y = height - S(32); y < height; ++y) {
                for (int x = left; x < right; ++x) {
                    if (PixelAt(p, width, x, y) != RGB(0xEC, 0xF1, 0xF3)) ++ink;
                }
            }
            return ink;
        };
        EXPECT_GT(inkIn(width - S(120), width - S(24)), 0);
        EXPECT_GT(inkIn(S(24), S(176)), 0);
        EXPECT_EQ(inkIn(S(400), S(700)), 0);
    }
}

}  // namespace
