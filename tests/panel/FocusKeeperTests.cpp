// The keyboard never goes dead: a control that held the focus and was then
// disabled or hidden hands it on, and the panel's keys work at once.
#include <gtest/gtest.h>

#include "KeyInput.h"
#include "ProgramWindowsTest.h"
#include "commands/ListCommands.h"
#include "commands/ListStore.h"
#include "commands/OutsideChanges.h"
#include "ui/import/ImportWindow.h"
#include "ui/panel/PanelIds.h"
#include "app/ProgramViews.h"
#include "ui/panel/SettingsControls.h"

namespace {

class FocusKeeperTest : public ProgramWindowsTest {
protected:
    void SetUp() override {
        ProgramWindowsTest::SetUp();
        ShowPanelInFront();
    }
    void TearDown() override {
        if (g_app.panel->help.window) DestroyWindow(g_app.panel->help.window);
        if (g_app.panel->import.window) DestroyWindow(g_app.panel->import.window);
        ProgramWindowsTest::TearDown();
    }

    // A click on a button as the mouse gives it: the button takes the focus.
    void Click(HWND button) {
        SetFocus(button);
        SendMessageW(button, BM_CLICK, 0, 0);
        DrainMessages();
    }
};

TEST_F(FocusKeeperTest, UndoAndRedoThatGreyThemselvesOutHandTheFocusOnAndTheKeysStillWork) {
    AppendEntry(g_app.model, *g_app.views, L"张三", L"100");
    HWND undo = Control(kIdUndoButton);
    HWND redo = Control(kIdRedoButton);
    ASSERT_TRUE(IsWindowEnabled(undo));
    Click(undo);  // the last undo step: the button greys itself out
    ASSERT_TRUE(g_app.model.list.empty());
    EXPECT_FALSE(IsWindowEnabled(undo));
    EXPECT_EQ(GetFocus(), Control(kIdNameBox)) << "the empty table cannot take the focus: the name box does";
    RouteKeyWith(VK_CONTROL, GetFocus(), 'F');
    EXPECT_EQ(GetFocus(), Control(kIdSearchBox)) << "Ctrl+F did nothing";

    Click(redo);  // the last redo step
    ASSERT_EQ(g_app.model.list.size(), 1u);
    EXPECT_FALSE(IsWindowEnabled(redo));
    EXPECT_EQ(GetFocus(), Control(kIdNameBox)) << "what is typed next goes to the name box";
    RouteKey(GetFocus(), WM_KEYDOWN, VK_F1);
    EXPECT_NE(g_app.panel->help.window, nullptr) << "F1 did nothing";
}

TEST_F(FocusKeeperTest, APageButtonHiddenByAnotherPageHandsTheFocusToThatPagesTab) {
    SendMessageW(g_app.panel->window, WM_COMMAND, MAKEWPARAM(kIdTabPosition, BN_CLICKED), 0);
    HWND dockTop = FindPanelControl(*g_app.panel, kIdDockTopButton);
    ASSERT_NE(dockTop, nullptr);
    ASSERT_TRUE(IsWindowVisible(dockTop)) << g_app.panel->currentPage;
    SetFocus(dockTop);
    // The other page shows without a click on its tab (a command, not the mouse).
    SendMessageW(g_app.panel->window, WM_COMMAND, MAKEWPARAM(kIdTabStyle, BN_CLICKED), 0);
    EXPECT_FALSE(IsWindowVisible(dockTop));
    EXPECT_EQ(GetFocus(), Control(kIdTabStyle));
    RouteKey(GetFocus(), WM_KEYDOWN, VK_F1);
    EXPECT_NE(g_app.panel->help.window, nullptr) << "F1 did nothing";
}

TEST_F(FocusKeeperTest, TheImportWindowsAddButtonHandsTheFocusToThePasteBoxWhenItsCheckGoesStale) {
    ASSERT_TRUE(WriteBytes(g_app.model.listPath, "\xEF\xBB\xBF# name,amount\nA,1\xE5\x85\x83\n"));
    LoadDonationList(g_app.model);
    OpenImportWindow(g_app.panel->import);
    ASSERT_NE(g_app.panel->import.window, nullptr);
    HWND paste = GetDlgItem(g_app.panel->import.window, kIdImportPasteBox);
    SetWindowTextW(paste, L"李四,200");
    SendMessageW(g_app.panel->import.window, WM_COMMAND, MAKEWPARAM(kIdImportCheckButton, BN_CLICKED), 0);
    HWND add = GetDlgItem(g_app.panel->import.window, kIdImportAddButton);
    ASSERT_TRUE(IsWindowEnabled(add));
    SetFocus(add);
    // Another program rewrites the list: the check no longer applies.
    ASSERT_TRUE(WriteBytes(g_app.model.listPath, "\xEF\xBB\xBF# name,amount\nX,1\xE5\x85\x83\n"));
    TakeInOutsideChange(g_app.model, *g_app.views);
    EXPECT_FALSE(IsWindowEnabled(add));
    EXPECT_EQ(GetFocus(), paste);
}

}  // namespace

