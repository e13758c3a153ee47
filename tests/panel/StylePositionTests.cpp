// The 文字样式 page's check boxes, colour and font dialogs, and the 位置布局
// page's dock presets and sliders, driven through the panel.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include "CommonDialogs.h"
#include "commands/SettingsCommands.h"
#include "TableTestHelpers.h"
#include "ui/panel/ControlPanel.h"
#include "ui/panel/SettingsControls.h"
#include "ui/panel/StylePage.h"

namespace {

// Reads a saved key from the settings file, returning "<missing>" when it is not there.
std::wstring IniValue(const wchar_t* section, const wchar_t* key) {
    wchar_t value[128] = {};
    GetPrivateProfileStringW(section, key, L"<missing>", value, 128, g_app.model.settingsPath.c_str());
    return value;
}

class PageActionsTest : public TableTest {
protected:
    // BM_CLICK makes the button send its own BN_CLICKED to its parent, so the command takes the
    // same path through the panel as a mouse click.
    void Click(int id) { SendMessageW(FindPanelControl(*g_app.panel, id), BM_CLICK, 0, 0); }
};

// Bold starts set. Each click toggles one setting and writes it to the file, yet none of them
// changes the status line.
TEST_F(PageActionsTest, StyleCheckBoxesApplyAndSaveAtOnce) {
    ASSERT_TRUE(g_app.model.settings.bold);
    Click(kIdBoldCheck);
    EXPECT_FALSE(g_app.model.settings.bold);
    EXPECT_EQ(IniValue(L"style", L"bold"), L"0");
    Click(kIdOutlineCheck);
    EXPECT_TRUE(g_app.model.settings.textOutline);
    EXPECT_EQ(IniValue(L"style", L"textOutline"), L"1");
    Click(kIdShadowCheck);
    EXPECT_TRUE(g_app.model.settings.textShadow);
    // The shadow marks the caption's layout for redoing, since the shadow changes what the caption
    // draws.
    EXPECT_TRUE(g_app.caption->layoutDirty);
    EXPECT_EQ(g_app.panel->statusText, L"就绪");  // none of them reports
}

TEST_F(PageActionsTest, AColourButtonTakesTheDialogsColourAndCancelKeepsIt) {
    const COLORREF before = g_app.model.settings.textColor;
    DialogAnswer cancel{kColourRedEdit, {}, IDCANCEL};
    // AnswerNextDialog answers the dialog that the click opens; here it presses Cancel without
    // filling anything in.
    ASSERT_TRUE(AnswerNextDialog(cancel, [&] { Click(kIdNameColorButton); }));
    EXPECT_EQ(g_app.model.settings.textColor, before);

    DialogAnswer choose{kColourRedEdit, {{kColourRedEdit, L"12"}, {kColourGreenEdit, L"34"}, {kColourBlueEdit, L"56"}}, IDOK};
    // The shadow button changes only the shadow colour; the name colour keeps its earlier value.
    ASSERT_TRUE(AnswerNextDialog(choose, [&] { Click(kIdShadowColorButton); }));
    EXPECT_EQ(g_app.model.settings.shadowColor, RGB(12, 34, 56));
    EXPECT_EQ(g_app.model.settings.textColor, before);
    EXPECT_NE(IniValue(L"style", L"shadowColor"), L"<missing>");
}

TEST_F(PageActionsTest, CancellingTheFontDialogChangesNothing) {
    const AppSettings before = g_app.model.settings;
    DialogAnswer cancel{kFontFaceList, {}, IDCANCEL};
    // Cancelling leaves the face, the size and bold all as they were.
    ASSERT_TRUE(AnswerNextDialog(cancel, [&] { Click(kIdChooseFontButton); }));
    EXPECT_EQ(g_app.model.settings.fontFace, before.fontFace);
    EXPECT_EQ(g_app.model.settings.fontSize, before.fontSize);
    EXPECT_EQ(g_app.model.settings.bold, before.bold);
}

TEST_F(PageActionsTest, TheFontDialogsSizeIsTakenAndRaisedToTheMinimum) {
    // 9 points is taken from the dialog, then raised to the smallest caption size.
    DialogAnswer tiny{kFontFaceList, {{kFontSizeBox, L"9"}}, IDOK};
    ASSERT_TRUE(AnswerNextDialog(tiny, [&] { Click(kIdChooseFontButton); }));
    // The 9 from the dialog is raised to 10, and the size box and the saved file show 10.
    EXPECT_EQ(g_app.model.settings.fontSize, 10);
    EXPECT_EQ(TextOf(FindPanelControl(*g_app.panel, kIdFontSizeField)), L"10");
    EXPECT_EQ(TextOf(FindPanelControl(*g_app.panel, kIdFontFaceField)), g_app.model.settings.fontFace);
    EXPECT_EQ(IniValue(L"style", L"fontSize"), L"10");
}

TEST_F(PageActionsTest, DockPresetsRememberTheDistanceOfEachEdge) {
    const RECT work = TargetWorkArea(g_app.model);
    // The bottom edge's distance is measured before any preset moves the caption, so the bottom
    // preset can be checked to restore it.
    const int bottomDistance = work.bottom - (g_app.model.settings.y + g_app.model.settings.height);
    Click(kIdDockTopButton);
    // The top preset places the caption 70 below the work area's top and records Top as the edge
    // for direction 0.
    EXPECT_EQ(g_app.model.settings.y, work.top + 70);
    EXPECT_EQ(TextOf(FindPanelControl(*g_app.panel, kIdYField)), std::to_wstring(work.top + 70));
    EXPECT_EQ(g_app.model.directions.docks[0].edge, DockEdge::Top);
    Click(kIdDockBottomButton);
    // The bottom preset puts the caption's bottom back at the distance measured at the start, not
    // at a fixed offset.
    EXPECT_EQ(g_app.model.settings.y + g_app.model.settings.height, work.bottom - bottomDistance);
    EXPECT_EQ(g_app.model.directions.docks[0].edge, DockEdge::Bottom);
    EXPECT_EQ(IniValue(L"scroll", L"y"), std::to_wstring(g_app.model.settings.y));
}

TEST_F(PageActionsTest, SlidersRunOverTheVirtualScreenAndMoveTheCaption) {
    const int vx = GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int vw = GetSystemMetrics(SM_CXVIRTUALSCREEN);
    HWND x = FindPanelControl(*g_app.panel, kIdXSlider);
    HWND width = FindPanelControl(*g_app.panel, kIdWidthSlider);
    // The x range runs from the virtual screen's left edge over its width, but covers at least 600
    // pixels.
    EXPECT_EQ(SendMessageW(x, TBM_GETRANGEMIN, 0, 0), vx);
    EXPECT_EQ(SendMessageW(x, TBM_GETRANGEMAX, 0, 0), vx + std::max(600, vw));
    EXPECT_EQ(SendMessageW(width, TBM_GETRANGEMIN, 0, 0), 180);

    // TBM_SETPOS moves the thumbs without notifying anyone. Only the WM_HSCROLL below makes the
    // panel read them, and although that message names the width slider, x is applied too.
    SendMessageW(x, TBM_SETPOS, TRUE, 123);
    SendMessageW(width, TBM_SETPOS, TRUE, 456);
    // The slider reports to the settings pane, which passes it on to the panel.
    SendMessageW(Control(kIdSettingsPane), WM_HSCROLL, TB_THUMBTRACK, reinterpret_cast<LPARAM>(width));
    EXPECT_EQ(g_app.model.settings.x, 123);
    EXPECT_EQ(g_app.model.settings.width, 456);
    EXPECT_EQ(TextOf(FindPanelControl(*g_app.panel, kIdXField)), L"123");
    EXPECT_EQ(TextOf(FindPanelControl(*g_app.panel, kIdWidthField)), L"456");
    // The width also goes into layout 0, the horizontal direction's stored layout.
    EXPECT_EQ(g_app.model.directions.layouts[0].width, 456);
    RECT caption{};
    GetWindowRect(g_app.caption->window, &caption);
    // The caption window itself moves to the new x and width at once, and the width is saved.
    EXPECT_EQ(caption.left, 123);
    EXPECT_EQ(caption.right - caption.left, 456);
    EXPECT_EQ(IniValue(L"scroll", L"width"), L"456");
}

}  // namespace
