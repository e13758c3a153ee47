// At its smallest the panel still shows every text whole: the search box's
// hint and the target screen's name, at 100 % and at 150 %.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>

#include "ProgramWindowsTest.h"
#include "app/AppState.h"
#include "platform/WinHandles.h"
#include "ui/panel/PanelControls.h"
#include "ui/panel/PanelIds.h"
#include "ui/panel/PanelLayout.h"
#include "ui/panel/PanelMinimumSize.h"

namespace {

// Lays the panel out at client width b (height fixed at 700) and returns the width given to
// control id, or -1 when no placement carries that id.
int PlacedWidth(int b, int id) {
    for (const ControlPlacement& p : PanelPlacements(b, 700)) {
        if (p.id == id) return p.rect.right - p.rect.left;
    }
    return -1;
}

// The search box needs `need` pixels and the screen list 40 fewer, e.g. 150 and 110; the result
// must satisfy both, and one pixel less must fail at least one.
TEST(PanelMinimumWidth, IsTheNarrowestWidthAtWhichEveryNeedIsMet) {
    for (int need : {150, 260, 333}) {
        const int b = ClientWidthForNeeds(0, {{kIdSearchBox, need}, {kIdTargetScreenList, need - 40}});
        EXPECT_GE(PlacedWidth(b, kIdSearchBox), need);
        EXPECT_GE(PlacedWidth(b, kIdTargetScreenList), need - 40);
        // One pixel narrower and one of them no longer fits.
        EXPECT_TRUE(PlacedWidth(b - 1, kIdSearchBox) < need || PlacedWidth(b - 1, kIdTargetScreenList) < need - 40);
    }
    // The first argument is a floor: a need of 10 still yields 864.
    EXPECT_EQ(ClientWidthForNeeds(864, {{kIdSearchBox, 10}}), 864);  // the floor holds
}

class MinimumSizeTest : public ProgramWindowsTest {
protected:
    // The 150 % test raises dpiScale through WM_DPICHANGED; resetting it keeps the next test at
    // 100 %.
    void TearDown() override {
        g_app.panel->dpiScale = 1.0;
        ProgramWindowsTest::TearDown();
    }

    // Reads the minimum track size the panel reports and sizes the window to exactly that, then
    // drains messages so the layout runs at that size.
    void ShrinkToMinimum() {
        MINMAXINFO info{};
        SendMessageW(g_app.panel->window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
        minimum_ = SIZE{info.ptMinTrackSize.x, info.ptMinTrackSize.y};
        SetWindowPos(g_app.panel->window, HWND_TOP, 20, 20, minimum_.cx, minimum_.cy, SWP_SHOWWINDOW);
        DrainMessages();
    }

    // Measures with the control's own font selected, so the width matches what the control draws.
    int TextWidth(HWND control, const std::wstring& text) const {
        WindowDC dc(control);
        SelectedObject font(dc.get(), reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
        SIZE size{};
        GetTextExtentPoint32W(dc.get(), text.c_str(), static_cast<int>(text.size()), &size);
        return size.cx;
    }

    // The hint must fit the edit's formatting rectangle, and the first screen name the combo's
    // item rectangle less 2 pixels.
    void ExpectTextsWhole(const char* where) {
        HWND search = Control(kIdSearchBox);
        RECT format{};
        SendMessageW(search, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
        std::wstring cue;
        for (const PanelControlRow& row : kPanelControls) {
            if (row.id == kIdSearchBox) cue = row.cue;
        }
        EXPECT_LE(TextWidth(search, cue), format.right - format.left) << where << ": the search hint is clipped";

        HWND screens = Control(kIdTargetScreenList);
        // With no screen entries there is no name to measure.
        ASSERT_GT(SendMessageW(screens, CB_GETCOUNT, 0, 0), 0);
        wchar_t text[256] = {};
        SendMessageW(screens, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(text));
        COMBOBOXINFO info{};
        info.cbSize = sizeof(info);
        ASSERT_TRUE(GetComboBoxInfo(screens, &info));
        EXPECT_LE(TextWidth(screens, text), info.rcItem.right - info.rcItem.left - 2)
            << where << ": the screen name is clipped";
    }

    SIZE minimum_{};
};

TEST_F(MinimumSizeTest, AtOneHundredPercent) {
    ShrinkToMinimum();
    EXPECT_GE(minimum_.cx, 880);
    EXPECT_EQ(minimum_.cy, 620);
    ExpectTextsWhole("100 %");
}

TEST_F(MinimumSizeTest, AtOneHundredAndFiftyPercent) {
    RECT suggested{20, 20, 20 + 1740, 20 + 1000};
    // 144 dpi against the base 96 gives a scale of 1.5, so the minimum grows from 880 by 620 to at
    // least 1320 by 930.
    SendMessageW(g_app.panel->window, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
    ASSERT_DOUBLE_EQ(g_app.panel->dpiScale, 1.5);
    ShrinkToMinimum();
    EXPECT_GE(minimum_.cx, 1320);
    EXPECT_EQ(minimum_.cy, 930);
    ExpectTextsWhole("150 %");
}

}  // namespace
