// The list commands, on their own and driven through the control panel as
// the operator drives them: the list, the files and the status line after
// every step.
#include <gtest/gtest.h>

#include "Confirmation.h"
#include "TableTestHelpers.h"
#include "platform/FileIo.h"
#include "ui/panel/ListEditing.h"
#include "commands/ListStore.h"
#include "ui/panel/DonationTable.h"
#include "ui/panel/MoreMenu.h"

namespace {

// Two calls with the same count build equal lists, so a test can compare a list against a freshly
// built one.
DonationList Numbered(int count) {
    DonationList list;
    for (int i = 0; i < count; ++i) list.push_back({L"捐款人" + std::to_wstring(i), std::to_wstring(i + 1) + L"元"});
    return list;
}

TEST(UndoHistory, KeepsThirtyStepsAndTheOldestStateIsDropped) {
    UndoHistory history;
    DonationList list;
    // states[k] holds the list after k changes, with states[0] being the empty list.
    std::vector<DonationList> states{list};
    for (int i = 0; i < 31; ++i) {
        // The 31st push goes over the 30-step limit and drops the oldest snapshot, which is the
        // empty list.
        PushSnapshot(history, list);
        list.push_back({L"N" + std::to_wstring(i), L"1元"});
        states.push_back(list);
    }
    EXPECT_EQ(history.undo.size(), 30u);
    // All 30 undos succeed. They end at states[1], because the state before the first change is no
    // longer kept.
    for (int i = 0; i < 30; ++i) ASSERT_TRUE(StepBack(history, list));
    EXPECT_FALSE(StepBack(history, list));  // the 31st undo does nothing
    EXPECT_EQ(list, states[1]);              // the state after the first change
    EXPECT_EQ(history.redo.size(), 30u);
    // Undo and redo together never hold more than 30 states.
    EXPECT_LE(history.undo.size() + history.redo.size(), 30u);
}

TEST(UndoHistory, ANewChangeAfterUndosDiscardsEveryRedo) {
    UndoHistory history;
    DonationList list;
    // Five changes, then three undos, take the list to 2 entries; two redos bring it back to 4.
    for (int i = 0; i < 5; ++i) {
        PushSnapshot(history, list);
        list.push_back({L"N" + std::to_wstring(i), L"1元"});
    }
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(StepBack(history, list));
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(StepForward(history, list));
    EXPECT_EQ(list.size(), 4u);
    PushSnapshot(history, list);
    list.push_back({L"new", L"2元"});
    // Pushing a new snapshot after those undos cleared the one redo that was left, so StepForward
    // now fails.
    EXPECT_FALSE(StepForward(history, list));
    EXPECT_EQ(list.back().name, L"new");
    ASSERT_TRUE(StepBack(history, list));
    EXPECT_EQ(list.size(), 4u);
}

TEST(UndoHistory, DeletionOrderIsUniqueAndLargestFirst) {
    // The indices come back largest first and without repeats, so removing them in that order
    // never moves an index that is still to be removed.
    EXPECT_EQ(DeletionOrder({3, 7, 3, 0, 7, 5}), (std::vector<size_t>{7, 5, 3, 0}));
    EXPECT_TRUE(DeletionOrder({}).empty());
}

class ListEditingTest : public TableTest {};

// A TAB pasted into a box would show as a box in the table and the caption.
TEST_F(ListEditingTest, PastedTabsAreStoredAsSpaces) {
    // A TAB in the name becomes a space. In the amount, "1\t000" becomes "1 000", and the unit is
    // then appended.
    Type(kIdNameBox, L"Zhang\tWei");
    Type(kIdAmountBox, L"1\t000");
    PressIn(Control(kIdAmountBox), VK_RETURN);
    ASSERT_EQ(g_app.model.list.size(), 1u);
    EXPECT_EQ(g_app.model.list[0], (DonationEntry{L"Zhang Wei", L"1 000元"}));

    // Column 1 holds the name. Editing that cell goes through the same TAB-to-space rule.
    DoubleClickCell(0, 1);
    ASSERT_NE(g_app.panel->cellEditor, nullptr);
    SetWindowTextW(g_app.panel->cellEditor, L"ABC\tLtd");
    RouteKey(g_app.panel->cellEditor, WM_KEYDOWN, VK_RETURN);
    EXPECT_EQ(g_app.model.list[0].name, L"ABC Ltd");
}

TEST_F(ListEditingTest, EnterInTheAmountBoxAppendsSavesAndReadiesTheNextEntry) {
    // Surrounding spaces are trimmed from the name, and the amount "1000.00" is stored as "1000元".
    Type(kIdNameBox, L"  张三 ");
    Type(kIdAmountBox, L"1000.00");
    PressIn(Control(kIdAmountBox), VK_RETURN);

    ASSERT_EQ(g_app.model.list.size(), 1u);
    EXPECT_EQ(g_app.model.list[0], (DonationEntry{L"张三", L"1000元"}));
    EXPECT_EQ(StatusWithoutTime(), L"已追加 1 条名单 · 已保存");
    EXPECT_TRUE(EndsWithTime(g_app.panel->statusText));
    EXPECT_EQ(TextOf(Control(kIdStatusLine)), g_app.panel->statusText);
    // The file holds the header line, then one line per entry in the form name, comma, amount.
    EXPECT_EQ(ReadBytes(g_app.model.listPath), "\xEF\xBB\xBF# name,amount\n\xE5\xBC\xA0\xE4\xB8\x89,1000\xE5\x85\x83\n");
    // After an append both boxes are emptied and focus returns to the name box, ready for the next
    // entry.
    EXPECT_EQ(TextOf(Control(kIdNameBox)), L"");
    EXPECT_EQ(TextOf(Control(kIdAmountBox)), L"");
    EXPECT_EQ(GetFocus(), Control(kIdNameBox));
    ASSERT_EQ(RowCount(), 1);
    // Column 0 shows the entry's 1-based position.
    EXPECT_EQ(Cell(0, 0), L"1");
    EXPECT_EQ(Cell(0, 1), L"张三");
    EXPECT_EQ(TextOf(Control(kIdCountLabel)), L"名单  1 条");
    EXPECT_TRUE(IsWindowEnabled(Control(kIdUndoButton)));
    // The first change enables Undo. Redo stays disabled until something has been undone.
    EXPECT_FALSE(IsWindowEnabled(Control(kIdRedoButton)));

    // Enter in the name box appends too.
    Type(kIdNameBox, L"李四");
    // An amount that already carries a unit gets no "元" appended.
    Type(kIdAmountBox, L"5万");
    PressIn(Control(kIdNameBox), VK_RETURN);
    ASSERT_EQ(g_app.model.list.size(), 2u);
    EXPECT_EQ(g_app.model.list[1], (DonationEntry{L"李四", L"5万"}));
}

TEST_F(ListEditingTest, AnEmptyNameOrAmountIsRefusedAndItsBoxFocused) {
    Type(kIdAmountBox, L"100");
    // Without a name the entry is refused and focus goes to the name box. The status line shows no
    // time, and nothing is saved, so no file is created.
    PressIn(Control(kIdAmountBox), VK_RETURN);
    EXPECT_TRUE(g_app.model.list.empty());
    EXPECT_EQ(g_app.panel->statusText, L"请填写姓名/公司(机构)名称和金额");  // no time
    EXPECT_EQ(GetFocus(), Control(kIdNameBox));
    EXPECT_FALSE(FileExists(g_app.model.listPath));

    Type(kIdNameBox, L"张三");
    // " . " normalises to an empty amount, so focus moves to the amount box while the typed name
    // stays in its box.
    Type(kIdAmountBox, L" . ");  // normalises to nothing
    PressIn(Control(kIdNameBox), VK_RETURN);
    EXPECT_TRUE(g_app.model.list.empty());
    EXPECT_EQ(GetFocus(), Control(kIdAmountBox));
    EXPECT_TRUE(g_app.model.undoHistory.undo.empty());
    EXPECT_EQ(TextOf(Control(kIdNameBox)), L"张三");  // nothing typed is lost
}

TEST_F(ListEditingTest, UndoOfAnAppendWritesTheFileBackAndTheBackupHoldsTheAppend) {
    g_app.model.list = {{L"A", L"1元"}};
    SaveDonationList(g_app.model);
    const std::string before = ReadBytes(g_app.model.listPath);
    Type(kIdNameBox, L"B");
    Type(kIdAmountBox, L"2");
    PressIn(Control(kIdAmountBox), VK_RETURN);
    const std::string appended = ReadBytes(g_app.model.listPath);
    ASSERT_NE(appended, before);

    // The message is sent just as a click on the Undo button would send it.
    SendMessageW(g_app.panel->window, WM_COMMAND, MAKEWPARAM(kIdUndoButton, BN_CLICKED), 0);
    EXPECT_EQ(g_app.model.list, (DonationList{{L"A", L"1元"}}));
    EXPECT_EQ(StatusWithoutTime(), L"已撤销 · 已保存");
    // The undo writes the file back to its state before the append. Because that write is a save,
    // the appended version becomes the backup.
    EXPECT_EQ(ReadBytes(g_app.model.listPath), before);
    EXPECT_EQ(ReadBytes(g_app.model.listPath + L".bak"), appended);
    EXPECT_FALSE(IsWindowEnabled(Control(kIdUndoButton)));
    EXPECT_TRUE(IsWindowEnabled(Control(kIdRedoButton)));

    SendMessageW(g_app.panel->window, WM_COMMAND, MAKEWPARAM(kIdRedoButton, BN_CLICKED), 0);
    EXPECT_EQ(g_app.model.list.size(), 2u);
    EXPECT_EQ(StatusWithoutTime(), L"已重做 · 已保存");
    EXPECT_EQ(ReadBytes(g_app.model.listPath), appended);
}

TEST_F(ListEditingTest, CtrlZAndCtrlYOutsideTextBoxesUndoAndRedo) {
    g_app.model.list = Numbered(2);
    RefreshDonationTable(*g_app.panel);
    SelectRow(0);
    // The Delete key removes the selected row 0. With the table focused, Ctrl+Z then brings it
    // back and Ctrl+Y removes it again.
    PressIn(Table(), VK_DELETE);
    ASSERT_EQ(g_app.model.list.size(), 1u);
    SetFocus(Table());
    RouteKeyWith(VK_CONTROL, Table(), 'Z');
    EXPECT_EQ(g_app.model.list, Numbered(2));
    RouteKeyWith(VK_CONTROL, Table(), 'Y');
    EXPECT_EQ(g_app.model.list.size(), 1u);
}

TEST_F(ListEditingTest, ThirtyOneChangesThenThirtyOneUndos) {
    for (int i = 0; i < 31; ++i) {
        Type(kIdNameBox, L"N" + std::to_wstring(i));
        Type(kIdAmountBox, L"1");
        SendMessageW(g_app.panel->window, WM_COMMAND, MAKEWPARAM(kIdAppendButton, BN_CLICKED), 0);
    }
    ASSERT_EQ(g_app.model.list.size(), 31u);
    // Only 30 of the 31 undos succeed, because the history holds 30 steps. The list stops at one
    // entry, N0.
    for (int i = 0; i < 31; ++i) UndoListChange(*g_app.panel);
    ASSERT_EQ(g_app.model.list.size(), 1u);  // the state before the first append was dropped
    EXPECT_EQ(g_app.model.list[0].name, L"N0");
    EXPECT_FALSE(IsWindowEnabled(Control(kIdUndoButton)));
}

TEST_F(ListEditingTest, DeletingWithASearchRemovesOnlyTheSelectedVisibleRows) {
    g_app.model.list = {{L"Alpha", L"1元"}, {L"Beta", L"2元"}, {L"Alps", L"3元"}, {L"Gamma", L"4元"}, {L"Alto", L"5元"}};
    RefreshDonationTable(*g_app.panel);
    // The search "al" matches Alpha, Alps and Alto regardless of case.
    Type(kIdSearchBox, L"al");  // the search box's change refreshes the table
    ASSERT_EQ(RowCount(), 3);
    // Visible row 1 shows number 3, which is its position in the full list, not in the filtered
    // table.
    EXPECT_EQ(Cell(1, 0), L"3");
    SelectRow(1);
    SelectRow(2);
    // Only the selected rows Alps and Alto are removed. Alpha, though it matches the search, was
    // not selected and stays.
    PressIn(Table(), VK_DELETE);
    EXPECT_EQ(g_app.model.list, (DonationList{{L"Alpha", L"1元"}, {L"Beta", L"2元"}, {L"Gamma", L"4元"}}));
    EXPECT_EQ(StatusWithoutTime(), L"已删除 2 条，可撤销 · 已保存");
    // The table stays filtered and shows only Alpha, with no row selected.
    EXPECT_EQ(RowCount(), 1);
    EXPECT_FALSE(IsRowSelected(0));
}

TEST_F(ListEditingTest, SelectAllAndDeleteThenOneUndoRestoresEveryRowInOrder) {
    g_app.model.list = Numbered(12);
    RefreshDonationTable(*g_app.panel);
    SetFocus(Table());
    // Ctrl+A with the table focused selects all 12 rows. One Delete removes them all, and one undo
    // brings back every row in its old order.
    RouteKeyWith(VK_CONTROL, Table(), 'A');
    for (int row = 0; row < 12; ++row) ASSERT_TRUE(IsRowSelected(row));
    RouteKey(Table(), WM_KEYDOWN, VK_DELETE);
    EXPECT_TRUE(g_app.model.list.empty());
    EXPECT_EQ(StatusWithoutTime(), L"已删除 12 条，可撤销 · 已保存");
    EXPECT_EQ(RowCount(), 0);

    SendMessageW(g_app.panel->window, WM_COMMAND, MAKEWPARAM(kIdUndoButton, BN_CLICKED), 0);
    EXPECT_EQ(g_app.model.list, Numbered(12));
    EXPECT_EQ(RowCount(), 12);
}

TEST_F(ListEditingTest, DeletingWithoutASelectionIsRefused) {
    // With no selection the deletion is refused, whether the list is empty or not.
    SendMessageW(g_app.panel->window, WM_COMMAND, MAKEWPARAM(kIdDeleteButton, BN_CLICKED), 0);
    EXPECT_EQ(g_app.panel->statusText, L"请先选择需要删除的名单");
    g_app.model.list = Numbered(3);
    RefreshDonationTable(*g_app.panel);
    // The status text is cleared here so that the second refusal can be seen setting it again.
    g_app.panel->statusText.clear();
    SendMessageW(g_app.panel->window, WM_COMMAND, MAKEWPARAM(kIdDeleteButton, BN_CLICKED), 0);
    EXPECT_EQ(g_app.panel->statusText, L"请先选择需要删除的名单");
    EXPECT_EQ(g_app.model.list.size(), 3u);
    EXPECT_TRUE(g_app.model.undoHistory.undo.empty());
}

TEST_F(ListEditingTest, ClearingAsksFirstAndOnlyYesClears) {
    // When the list is empty, clearing it asks nothing and changes nothing.
    ConfirmationSeen seen = AnswerConfirmation(L"清空名单", IDNO, [] { RunMoreMenuCommand(*g_app.panel, kIdMenuClearList); });
    EXPECT_FALSE(seen.found);  // an empty list asks nothing
    EXPECT_EQ(g_app.panel->statusText, L"就绪");

    g_app.model.list = Numbered(4);
    RefreshDonationTable(*g_app.panel);
    seen = AnswerConfirmation(L"清空名单", IDNO, [] { RunMoreMenuCommand(*g_app.panel, kIdMenuClearList); });
    ASSERT_TRUE(seen.found);
    EXPECT_EQ(seen.text, L"清空当前名单？可通过撤销恢复。");
    EXPECT_TRUE(seen.yesAndNo);
    EXPECT_EQ(g_app.model.list.size(), 4u);
    EXPECT_EQ(g_app.panel->statusText, L"就绪");

    // Only Yes empties the list. The clearing is one undo step, so a single undo restores all 4
    // entries.
    seen = AnswerConfirmation(L"清空名单", IDYES, [] { RunMoreMenuCommand(*g_app.panel, kIdMenuClearList); });
    ASSERT_TRUE(seen.found);
    EXPECT_TRUE(g_app.model.list.empty());
    EXPECT_EQ(StatusWithoutTime(), L"名单已清空，可撤销 · 已保存");
    UndoListChange(*g_app.panel);
    EXPECT_EQ(g_app.model.list, Numbered(4));
}

TEST_F(ListEditingTest, AnAppendInAReadOnlyFolderIsKeptAndReportedUnsaved) {
    const std::wstring folder = LockedFolder();
    // The runner's locked folder already holds a donations.txt that reads as one entry.
    ASSERT_FALSE(folder.empty()) << "the test runner provides a folder this process cannot write";
    g_app.model.listPath = folder + L"\\donations.txt";
    const std::string before = ReadBytes(g_app.model.listPath);
    LoadDonationList(g_app.model);
    RefreshDonationTable(*g_app.panel);
    Type(kIdNameBox, L"新");
    Type(kIdAmountBox, L"9");
    PressIn(Control(kIdAmountBox), VK_RETURN);
    // The append is kept in the list and the table while the save fails, and the file keeps its
    // old bytes.
    EXPECT_EQ(g_app.model.list.size(), 2u);
    EXPECT_EQ(RowCount(), 2);
    EXPECT_EQ(StatusWithoutTime(), L"已追加 1 条名单 · 保存失败，可重试");
    EXPECT_EQ(ReadBytes(g_app.model.listPath), before);
}

TEST_F(ListEditingTest, ASaveFailureKeepsTheChangeAndSaysSo) {
    g_app.model.list = Numbered(1);
    SaveDonationList(g_app.model);
    ASSERT_TRUE(SetFileAttributesW(g_app.model.listPath.c_str(), FILE_ATTRIBUTE_READONLY));
    Type(kIdNameBox, L"B");
    Type(kIdAmountBox, L"2");
    PressIn(Control(kIdAmountBox), VK_RETURN);
    EXPECT_EQ(g_app.model.list.size(), 2u);
    EXPECT_EQ(StatusWithoutTime(), L"已追加 1 条名单 · 保存失败，可重试");
    EXPECT_TRUE(EndsWithTime(g_app.panel->statusText));

    // Once the file is writable again, the next change writes the whole list.
    SetFileAttributesW(g_app.model.listPath.c_str(), FILE_ATTRIBUTE_NORMAL);
    // After the file becomes writable again, an undo and a redo each save the whole list.
    // Reloading then shows both entries on disk.
    UndoListChange(*g_app.panel);
    RedoListChange(*g_app.panel);
    EXPECT_EQ(StatusWithoutTime(), L"已重做 · 已保存");
    LoadDonationList(g_app.model);
    EXPECT_EQ(g_app.model.list.size(), 2u);
}

}  // namespace

namespace {

// Start-up with donations.txt held open by another program, as the operator
// meets it: the status line says so, entries typed meanwhile are kept, and
// Ctrl+S after the file is free takes it in ahead of them.
class UnreadListFileTest : public ListEditingTest {
protected:
    void TearDown() override {
        // The lock is closed here in case the test stopped while still holding it, so that the
        // folder can be cleaned up.
        if (lock_ != INVALID_HANDLE_VALUE) CloseHandle(lock_);
        ListEditingTest::TearDown();
    }
    HANDLE lock_ = INVALID_HANDLE_VALUE;
};

TEST_F(UnreadListFileTest, TheStatusLineTellsAndCtrlSTakesTheFileInOnceItIsFree) {
    ASSERT_TRUE(WriteBytes(g_app.model.listPath, "\xEF\xBB\xBF# name,amount\nA,1\xE5\x85\x83\nB,2\xE5\x85\x83\n"));
    // A share mode of 0 stops every other open of the file, so loading it at start-up fails.
    lock_ = CreateFileW(g_app.model.listPath.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(lock_, INVALID_HANDLE_VALUE);
    // Both windows are destroyed and their pending messages cleared, so that loading and window
    // creation can run again in start-up order.
    DestroyWindow(g_app.caption->window);
    DestroyWindow(g_app.panel->window);
    DrainMessages();
    TakeQuitMessage();
    LoadDonationList(g_app.model);
    CreateMainWindows();  // as start-up does after loading
    ShowWindow(g_app.panel->window, SW_SHOW);
    EXPECT_EQ(StatusWithoutTime().rfind(L"名单文件无法读取", 0), 0u) << StatusWithoutTime();

    Type(kIdNameBox, L"张三");
    Type(kIdAmountBox, L"100");
    PressIn(Control(kIdAmountBox), VK_RETURN);
    // While the file cannot be read it is not written over; the list typed meanwhile goes to
    // donations.txt.unsaved instead.
    EXPECT_EQ(StatusWithoutTime(),
              L"已追加 1 条名单 · 保存失败：名单文件无法读取，未覆盖它；当前名单已另存到 donations.txt.unsaved");
    EXPECT_EQ(RowCount(), 1);

    CloseHandle(lock_);
    lock_ = INVALID_HANDLE_VALUE;
    // Once the lock is released, Ctrl+S loads the file's 2 entries ahead of the one typed, saves
    // all 3, deletes the .unsaved file, and keeps the file's former bytes as the backup.
    RouteKeyWith(VK_CONTROL, Control(kIdDonationTable), 'S');
    EXPECT_EQ(StatusWithoutTime(), L"已应用并保存 · 名单文件已能读取，已载入其中 2 条");
    ASSERT_EQ(RowCount(), 3);
    EXPECT_EQ(Cell(0, 1), L"A");
    EXPECT_EQ(Cell(2, 1), L"张三");
    EXPECT_FALSE(FileExists(g_app.model.listPath + L".unsaved"));
    EXPECT_EQ(ReadBytes(g_app.model.listPath + L".bak"), "\xEF\xBB\xBF# name,amount\nA,1\xE5\x85\x83\nB,2\xE5\x85\x83\n");
}

}  // namespace
