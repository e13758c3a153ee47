// The donation table: search, the cell editor, keys, drawing, and the
// status line and More menu beside it.
#include <gtest/gtest.h>

#include <vector>

#include "TableTestHelpers.h"
#include "platform/Dpi.h"
#include "commands/ListCommands.h"
#include "ui/panel/ListEditing.h"
#include "commands/ListStore.h"
#include "ui/panel/CellEditor.h"
#include "ui/panel/ControlPanel.h"
#include "ui/panel/DonationTable.h"
#include "ui/panel/MoreMenu.h"
#include "ui/panel/PanelColors.h"
#include "ui/panel/SettingsControls.h"
#include "ui/panel/StatusLine.h"

namespace {

// The query is upper-cased by UpperAscii before each call, while the entry and its shown amount go
// in as they are. A hit can come from the name, the stored amount "1000元" or the shown "1,000元",
// and a single space also matches, because the text searched holds the space that joins name and
// amount.
TEST(TableSearch, QueriesMatchNameStoredAndShownAmount) {
    const DonationEntry abc{L"ABC Ltd", L"1000元"};
    EXPECT_TRUE(EntryMatchesQuery(abc, L"1,000元", UpperAscii(L"abc")));
    EXPECT_TRUE(EntryMatchesQuery(abc, L"1,000元", UpperAscii(L"1000")));
    EXPECT_TRUE(EntryMatchesQuery(abc, L"1,000元", UpperAscii(L"1,000")));
    EXPECT_TRUE(EntryMatchesQuery(abc, L"1,000元", UpperAscii(L"ltd 1")));  // across the joining space
    EXPECT_TRUE(EntryMatchesQuery(abc, L"1,000元", UpperAscii(L" ")));
    EXPECT_FALSE(EntryMatchesQuery(abc, L"1,000元", UpperAscii(L"abd")));

    // Full-width letters are never folded: only the same letters in the same case match.
    const DonationEntry wide{L"ＡＢＣ公司", L"5万"};
    EXPECT_TRUE(EntryMatchesQuery(wide, L"5万", UpperAscii(L"ＡＢＣ")));
    EXPECT_FALSE(EntryMatchesQuery(wide, L"5万", UpperAscii(L"ａｂｃ")));
    EXPECT_FALSE(EntryMatchesQuery(wide, L"5万", UpperAscii(L"abc")));
    // Only a to z change: "a" becomes "A", "Z" and "中" stay, and the full-width "ｚ" is left alone.
    // That is why the full-width lower-case query two lines up finds nothing.
    EXPECT_EQ(UpperAscii(L"aZ中ｚ"), L"AZ中ｚ");
}

// When no search is active, the found count is ignored (120 and 120 show only the total). When a
// search is active, even zero hits are shown after the slash.
TEST(TableSearch, CountLabel) {
    EXPECT_EQ(CountLabelText(120, 120, false), L"名单  120 条");
    EXPECT_EQ(CountLabelText(120, 3, true), L"名单  120 条  /  找到 3 条");
    EXPECT_EQ(CountLabelText(5, 0, true), L"名单  5 条  /  找到 0 条");
}

// A cell is {row, column}. Tab goes from column 1 to column 2 of the same row, and from column 2
// to column 1 of the next row (4 to 5). Shift+Tab mirrors this: column 2 goes back to 1, and
// column 1 goes to column 2 of row 3.
TEST(TableKeys, TabAndShiftTabWalkTheCells) {
    EXPECT_EQ(NextCell({4, 1}, false).column, 2);
    EXPECT_EQ(NextCell({4, 1}, false).row, 4);
    EXPECT_EQ(NextCell({4, 2}, false).row, 5);
    EXPECT_EQ(NextCell({4, 2}, false).column, 1);
    EXPECT_EQ(NextCell({4, 2}, true).row, 4);
    EXPECT_EQ(NextCell({4, 2}, true).column, 1);
    EXPECT_EQ(NextCell({4, 1}, true).row, 3);
    EXPECT_EQ(NextCell({4, 1}, true).column, 2);
}

// Each character is measured as 10 pixels, and the 10 passed in equals the length of the trailing
// "  09:05:03". At 1000 pixels the message comes back unchanged.
TEST(StatusLineText, ALongMessageKeepsItsTimeVisible) {
    const auto tenPixelsEach = [](const std::wstring& s) { return static_cast<int>(s.size()) * 10; };
    const std::wstring message = L"已批量加入 12345 条 · 保存失败，可重试  09:05:03";
    EXPECT_EQ(FitStatusText(message, 1000, 10, tenPixelsEach), message);
    const std::wstring fitted = FitStatusText(message, 200, 10, tenPixelsEach);
    EXPECT_LE(tenPixelsEach(fitted), 200);
    // 200 pixels at 10 per character leave room for exactly 20 characters. They are the start, an
    // ellipsis, and the last ten with the time.
    EXPECT_EQ(fitted.size(), 20u);  // as much as fits
    EXPECT_EQ(fitted.substr(fitted.size() - 10), L"  09:05:03");
    EXPECT_NE(fitted.find(L'\x2026'), std::wstring::npos);
    EXPECT_EQ(fitted.front(), L'已');  // the start stays too
    // Very narrow: the time goes last.
    const std::wstring narrow = FitStatusText(message, 60, 10, tenPixelsEach);
    // 60 pixels hold six characters. The ellipsis takes one, so only the last five of the time
    // remain.
    EXPECT_EQ(narrow, std::wstring(L"\x2026") + L"05:03");
}

class DonationTableTest : public TableTest {
protected:
    // Replaces the model's list and rebuilds the rows from it, so each test starts with the table
    // matching the list.
    void Fill(DonationList list) {
        g_app.model.list = std::move(list);
        RefreshDonationTable(*g_app.panel);
    }

    std::wstring EditorText() const { return g_app.panel->cellEditor ? TextOf(g_app.panel->cellEditor) : L"<none>"; }
};

TEST_F(DonationTableTest, ColumnsRowsAndWidthsAreSetUp) {
    Fill({{L"A", L"1元"}, {L"B", L"2元"}});
    HWND header = reinterpret_cast<HWND>(SendMessageW(Table(), LVM_GETHEADER, 0, 0));
    // The header must hold exactly three columns: number, name and amount.
    ASSERT_EQ(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0), 3);
    const wchar_t* titles[] = {L"序号", L"姓名/公司(机构)名称", L"金额"};
    const int formats[] = {LVCFMT_CENTER, LVCFMT_CENTER, LVCFMT_RIGHT};
    for (int c = 0; c < 3; ++c) {
        wchar_t text[64] = {};
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_FMT;
        column.pszText = text;
        column.cchTextMax = 64;
        // LVM_GETCOLUMNW copies the title into the 64-character buffer. The format is masked with
        // LVCFMT_JUSTIFYMASK so that only the alignment bits are compared.
        ASSERT_TRUE(SendMessageW(Table(), LVM_GETCOLUMNW, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&column)));
        EXPECT_STREQ(text, titles[c]);
        EXPECT_EQ(column.fmt & LVCFMT_JUSTIFYMASK, formats[c]) << c;
    }
    RECT client{};
    GetClientRect(g_app.panel->window, &client);
    EXPECT_EQ(SendMessageW(Table(), LVM_GETCOLUMNWIDTH, 0, 0), 64);
    // The name column takes what the panel's client width leaves after 648 pixels, with a floor of
    // 120. For example, 900 pixels wide gives 252, and 700 wide gives 120.
    EXPECT_EQ(SendMessageW(Table(), LVM_GETCOLUMNWIDTH, 1, 0), std::max(120L, client.right - 648));
    EXPECT_EQ(SendMessageW(Table(), LVM_GETCOLUMNWIDTH, 2, 0), 144);
    const RECT row = CellRect(0, 1);
    // The 32-pixel image makes the row; Wine's list view adds one pixel of padding.
    EXPECT_GE(row.bottom - row.top, 32);
    EXPECT_LE(row.bottom - row.top, 33);
    const DWORD extended = static_cast<DWORD>(SendMessageW(Table(), LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0));
    // Only these three extended styles are checked; other style bits may be set.
    EXPECT_EQ(extended & (LVS_EX_FULLROWSELECT | LVS_EX_LABELTIP | LVS_EX_DOUBLEBUFFER),
              static_cast<DWORD>(LVS_EX_FULLROWSELECT | LVS_EX_LABELTIP | LVS_EX_DOUBLEBUFFER));
    // The number column shows the 1-based list position, so row 1 reads "2".
    EXPECT_EQ(Cell(1, 0), L"2");
    EXPECT_EQ(Cell(1, 2), L"2元");
}

TEST_F(DonationTableTest, SearchNarrowsTheRowsButKeepsListPositions) {
    DonationList list;
    for (int i = 1; i <= 10; ++i) list.push_back({L"捐款人" + std::to_wstring(i), L"100元"});
    // Change renames positions 1, 6 and 8, counted from zero. The number column shows them as 2, 7
    // and 9, which the search must keep rather than renumbering its hits.
    list.Change(1, [&](DonationEntry& e) { e.name = L"ABC Ltd"; });
    list.Change(6, [&](DonationEntry& e) { e.name = L"abc 基金会"; });
    list.Change(8, [&](DonationEntry& e) { e.name = L"xABCx"; });
    Fill(list);
    Type(kIdSearchBox, L"abc");
    ASSERT_EQ(RowCount(), 3);
    EXPECT_EQ(Cell(0, 0), L"2");
    EXPECT_EQ(Cell(1, 0), L"7");
    EXPECT_EQ(Cell(2, 0), L"9");
    EXPECT_EQ(Cell(0, 1), L"ABC Ltd");
    EXPECT_EQ(TextOf(Control(kIdCountLabel)), L"名单  10 条  /  找到 3 条");
    EXPECT_EQ(g_app.model.list.size(), 10u);  // the list itself is untouched

    // A single space matches every entry, through the joining space. An empty query brings back
    // all rows and drops the "found" part of the label.
    Type(kIdSearchBox, L" ");
    EXPECT_EQ(RowCount(), 10);
    Type(kIdSearchBox, L"无此人");
    EXPECT_EQ(RowCount(), 0);
    EXPECT_EQ(TextOf(Control(kIdCountLabel)), L"名单  10 条  /  找到 0 条");
    Type(kIdSearchBox, L"");
    EXPECT_EQ(RowCount(), 10);
    EXPECT_EQ(TextOf(Control(kIdCountLabel)), L"名单  10 条");
}

// A long list is searched on the worker. Typing goes on at once; a search
// overtaken by the next keystroke never shows, and a list change during a
// search makes the rows for the list as it stands, the search's result dropped.
TEST_F(DonationTableTest, ASearchOnTheWorkerShowsOnlyTheLastKeystrokesRowsOfTheListAsItStands) {
    DonationList list;
    // One entry in three is 张三 and the rest are 李四, with the index appended to each name.
    for (int i = 0; i < 3000; ++i) list.push_back({(i % 3 == 0 ? L"张三" : L"李四") + std::to_wstring(i), L"100元"});
    Fill(list);
    // The worker threshold is set below the list's 3000 entries, so these keystrokes search on the
    // worker.
    g_app.panel->searchInBackgroundFrom = 1000;
    // Pumps messages in 10 ms waits, up to 500 rounds (about 5 s), until the shown query is the
    // expected one. After every dispatched message it checks that no other query's rows were
    // applied.
    const auto waitForSearch = [&](const std::wstring& query) {
        for (int i = 0; i < 500 && g_app.panel->searchedQuery != query; ++i) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
            MSG m{};
            while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
                DispatchMessageW(&m);
                // Only the last search's rows ever show.
                EXPECT_TRUE(g_app.panel->searchedQuery.empty() || g_app.panel->searchedQuery == query)
                    << "rows of an overtaken search";
            }
        }
        return g_app.panel->searchedQuery == query;
    };

    Type(kIdSearchBox, L"张");
    Type(kIdSearchBox, L"张三1");
    // Straight after typing, all 3000 rows still stand, because the worker's result has not been
    // applied yet.
    EXPECT_EQ(RowCount(), 3000) << "the rows wait for the search";
    ASSERT_TRUE(waitForSearch(L"张三1"));
    // 张三1, 张三10…张三19 (every third), 张三1xx, 张三1xxx below 3000.
    int expected = 0;
    // 张三 entries sit at multiples of 3, and "张三1" occurs only when the index starts with 1. The
    // first such multiple is 12, so row 0 must read 张三12.
    for (int i = 0; i < 3000; i += 3) expected += std::to_wstring(i).front() == L'1' ? 1 : 0;
    ASSERT_EQ(RowCount(), expected);
    EXPECT_EQ(Cell(0, 1), L"张三12");
    EXPECT_EQ(TextOf(Control(kIdCountLabel)), L"名单  3000 条  /  找到 " + std::to_wstring(expected) + L" 条");

    // A deletion while the next search runs: the rows are made at once for
    // the list as it now is, and the search started before never shows.
    Type(kIdSearchBox, L"李四");
    // This removes positions 0 and 1, which are 张三0 and 李四1. That leaves 1999 of the 2000 李四
    // entries, with 李四2 first.
    g_app.model.list.Remove({0, 1});
    // A refresh from position 0 builds the rows at once for the current query. That is why
    // searchedQuery already reads 李四 on the next line.
    RefreshDonationTable(*g_app.panel, ListSpan::From(0));
    EXPECT_EQ(g_app.panel->searchedQuery, L"李四");
    ASSERT_EQ(RowCount(), 1999);
    EXPECT_EQ(Cell(0, 1), L"李四2");
    // About 300 ms of pumping gives any result of the search started before the deletion time to
    // arrive. The unchanged count shows that such a result was not applied.
    for (int i = 0; i < 30; ++i) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        DrainMessages();
    }
    EXPECT_EQ(RowCount(), 1999);
    // Samples every 97th row instead of reading all 1999.
    for (int row = 0; row < RowCount(); row += 97) EXPECT_EQ(Cell(row, 1).substr(0, 2), L"李四") << row;
}

// Hits are shown from the first, wherever the whole list was scrolled to.
TEST_F(DonationTableTest, ASearchShowsItsFirstHitAtTheTop) {
    DonationList list;
    // Odd numbers get 张 and even numbers get 李, so a search for 张 finds exactly 200 of the 400
    // entries.
    for (int i = 1; i <= 400; ++i) list.push_back({(i % 2 ? L"张" : L"李") + std::to_wstring(i), L"100元"});
    Fill(list);
    SendMessageW(Table(), LVM_ENSUREVISIBLE, 399, FALSE);
    // Scrolled to the last row first, so that a top index of 0 after the search proves the table
    // was moved back to the top.
    ASSERT_GT(SendMessageW(Table(), LVM_GETTOPINDEX, 0, 0), 100);
    Type(kIdSearchBox, L"张");
    ASSERT_EQ(RowCount(), 200);
    EXPECT_EQ(SendMessageW(Table(), LVM_GETTOPINDEX, 0, 0), 0);
    EXPECT_EQ(Cell(0, 1), L"张1");
}

// A longer search looks only among the rows the shorter one found: what it
// shows must be what a search of the whole list shows, whatever changed in
// the list between the two keystrokes.
TEST_F(DonationTableTest, ASearchTypedFurtherFindsWhatAWholeSearchFinds) {
    // After the edits below, the list is 张三, 张三四, 张小三, 张三李. "张三" matches positions 1, 2 and 4: 张小三
    // lacks the pair, and 张三四 was 李四, which the shorter search never showed.
    Fill({{L"张三", L"100元"}, {L"张三丰", L"200元"}, {L"李四", L"300元"}, {L"张小三", L"1000元"}});
    Type(kIdSearchBox, L"张");
    ASSERT_EQ(RowCount(), 3);
    // Entries added, edited and removed while the search stands.
    AppendEntry(g_app.model, *g_app.views, L"张三李", L"50");
    EditEntryField(g_app.model, *g_app.views, 2, 1, L"张三四");  // 李四 now matches both searches
    DeleteEntries(g_app.model, *g_app.views, {1});                // 张三丰 goes
    Type(kIdSearchBox, L"张三");
    std::vector<std::wstring> narrowed;
    for (int row = 0; row < RowCount(); ++row) narrowed.push_back(Cell(row, 0) + L" " + Cell(row, 1));
    EXPECT_EQ(narrowed, (std::vector<std::wstring>{L"1 张三", L"2 张三四", L"4 张三李"}));

    RefreshDonationTable(*g_app.panel);  // the whole list searched again
    std::vector<std::wstring> whole;
    for (int row = 0; row < RowCount(); ++row) whole.push_back(Cell(row, 0) + L" " + Cell(row, 1));
    EXPECT_EQ(narrowed, whole);

    // A shorter search again looks at every entry.
    Type(kIdSearchBox, L"三");
    // All four entries contain 三, but only three rows showed before. Four hits prove the search
    // did not narrow the previous rows.
    EXPECT_EQ(RowCount(), 4);
}

TEST_F(DonationTableTest, WithTheSeparatorOnBothAmountFormsAreFound) {
    Fill({{L"A", L"1000元"}, {L"B", L"20元"}});
    SendMessageW(FindPanelControl(*g_app.panel, kIdThousandsCheck), BM_SETCHECK, BST_CHECKED, 0);
    // The click is sent as the panel receives it from the checkbox, after the check state is set.
    // This switches the shown amounts to "1,000元".
    SendMessageW(g_app.panel->window, WM_COMMAND, MAKEWPARAM(kIdThousandsCheck, BN_CLICKED), 0);
    EXPECT_EQ(Cell(0, 2), L"1,000元");
    Type(kIdSearchBox, L"1000");
    EXPECT_EQ(RowCount(), 1);
    Type(kIdSearchBox, L"1,000");
    EXPECT_EQ(RowCount(), 1);
    EXPECT_EQ(Cell(0, 1), L"A");
}

TEST_F(DonationTableTest, DoubleClickOpensTheStoredTextAndEnterCommits) {
    g_app.model.settings.thousandsSeparator = true;
    Fill({{L"A", L"1000元"}, {L"B", L"2元"}});
    // The separator is on before filling, so the cell shows "1,000元" while the list stores
    // "1000元".
    ASSERT_EQ(Cell(0, 2), L"1,000元");
    DoubleClickCell(0, 2);
    ASSERT_NE(g_app.panel->cellEditor, nullptr);
    // The editor opens on the stored text, not the shown one. Its right alignment matches the
    // amount column.
    EXPECT_EQ(EditorText(), L"1000元");
    EXPECT_EQ(GetDlgCtrlID(g_app.panel->cellEditor), kIdCellEditor);
    EXPECT_EQ(GetWindowLongPtrW(g_app.panel->cellEditor, GWL_STYLE) & ES_RIGHT, ES_RIGHT);
    EXPECT_EQ(GetFocus(), g_app.panel->cellEditor);

    SetWindowTextW(g_app.panel->cellEditor, L"2000");
    RouteKey(g_app.panel->cellEditor, WM_KEYDOWN, VK_RETURN);
    EXPECT_EQ(g_app.panel->cellEditor, nullptr);
    // "2000" is stored with the unit appended. The cell then shows it again with the separator.
    EXPECT_EQ(g_app.model.list[0].amount, L"2000元");
    EXPECT_EQ(StatusWithoutTime(), L"已修改 1 条名单 · 已保存");
    EXPECT_EQ(GetFocus(), Table());
    EXPECT_EQ(Cell(0, 2), L"2,000元");

    // A double-click on the number column edits the name; below the rows, nothing.
    DoubleClickCell(1, 0);
    EXPECT_EQ(EditorText(), L"B");
    EXPECT_EQ(GetWindowLongPtrW(g_app.panel->cellEditor, GWL_STYLE) & ES_CENTER, ES_CENTER);
    RouteKey(g_app.panel->cellEditor, WM_KEYDOWN, VK_ESCAPE);
    const RECT last = CellRect(1, 1);
    // 40 pixels below the last row there is no cell, so no editor opens.
    DoubleClickAt(last.left + 5, last.bottom + 40);
    EXPECT_EQ(g_app.panel->cellEditor, nullptr);
}

// Saved first, so that the file's bytes can show that the edits below wrote nothing.
TEST_F(DonationTableTest, EscapeUnchangedAndEmptyEditsRecordNothing) {
    Fill({{L"A", L"1元"}});
    SaveDonationList(g_app.model);
    const std::string saved = ReadBytes(g_app.model.listPath);

    OpenCellEditor(*g_app.panel, 0, 1);
    SetWindowTextW(g_app.panel->cellEditor, L"Changed");
    RouteKey(g_app.panel->cellEditor, WM_KEYDOWN, VK_ESCAPE);
    EXPECT_EQ(g_app.model.list[0].name, L"A");
    EXPECT_EQ(GetFocus(), Table());

    OpenCellEditor(*g_app.panel, 0, 1);
    // The text trims to the unchanged "A". No change is recorded, the status stays 就绪, the undo
    // history stays empty and the file keeps its bytes.
    SetWindowTextW(g_app.panel->cellEditor, L"  A \t");
    RouteKey(g_app.panel->cellEditor, WM_KEYDOWN, VK_RETURN);
    EXPECT_EQ(g_app.panel->statusText, L"就绪");
    EXPECT_TRUE(g_app.model.undoHistory.undo.empty());
    EXPECT_EQ(ReadBytes(g_app.model.listPath), saved);

    OpenCellEditor(*g_app.panel, 0, 2);
    // ".00" is refused as an empty amount. The old value and the empty undo history stay.
    SetWindowTextW(g_app.panel->cellEditor, L".00");
    RouteKey(g_app.panel->cellEditor, WM_KEYDOWN, VK_RETURN);
    EXPECT_EQ(g_app.panel->statusText, L"姓名/公司(机构)名称和金额不能为空，已保留原值");
    EXPECT_EQ(g_app.model.list[0].amount, L"1元");
    EXPECT_TRUE(g_app.model.undoHistory.undo.empty());
}

TEST_F(DonationTableTest, LosingTheFocusCommitsAndTheEditorGoes) {
    Fill({{L"A", L"1元"}});
    OpenCellEditor(*g_app.panel, 0, 1);
    HWND editor = g_app.panel->cellEditor;
    SetWindowTextW(editor, L"Anna");
    // Moving the focus commits the text and clears cellEditor at once. The window itself is gone
    // only after the messages are drained.
    SetFocus(Control(kIdSearchBox));
    EXPECT_EQ(g_app.model.list[0].name, L"Anna");
    EXPECT_EQ(g_app.panel->cellEditor, nullptr);
    DrainMessages();
    EXPECT_FALSE(IsWindow(editor));

    // A layout of the panel commits an open editor too.
    OpenCellEditor(*g_app.panel, 0, 2);
    SetWindowTextW(g_app.panel->cellEditor, L"3");
    // A WM_SIZE lays out the panel. It commits "3" as "3元" and closes the editor.
    SendMessageW(g_app.panel->window, WM_SIZE, 0, 0);
    EXPECT_EQ(g_app.model.list[0].amount, L"3元");
    EXPECT_EQ(g_app.panel->cellEditor, nullptr);
}

TEST_F(DonationTableTest, TabMovesTheEditorThroughTheCells) {
    Fill({{L"A", L"1元"}, {L"B", L"2元"}});
    OpenCellEditor(*g_app.panel, 0, 1);
    SetWindowTextW(g_app.panel->cellEditor, L"A2");
    // Tab commits "A2" first, then opens the next cell, which is the amount of row 0.
    RouteKey(g_app.panel->cellEditor, WM_KEYDOWN, VK_TAB);
    EXPECT_EQ(g_app.model.list[0].name, L"A2");
    EXPECT_EQ(EditorText(), L"1元");
    EXPECT_EQ(g_app.panel->editedColumn, 2);
    RouteKey(g_app.panel->cellEditor, WM_KEYDOWN, VK_TAB);
    EXPECT_EQ(EditorText(), L"B");
    SetKeyDown(VK_SHIFT, true);
    RouteKey(g_app.panel->cellEditor, WM_KEYDOWN, VK_TAB);
    SetKeyDown(VK_SHIFT, false);
    EXPECT_EQ(EditorText(), L"1元");
    // Shift+Tab from row 1's name goes back to row 0's amount.
    EXPECT_EQ(g_app.panel->editedListIndex, 0u);

    // Past the last cell and before the first, nothing opens.
    OpenCellEditor(*g_app.panel, 1, 2);
    // Tab from the last row's amount has no next cell, and Shift+Tab from the first row's name has
    // no earlier one, so the editor simply closes.
    RouteKey(g_app.panel->cellEditor, WM_KEYDOWN, VK_TAB);
    EXPECT_EQ(g_app.panel->cellEditor, nullptr);
    OpenCellEditor(*g_app.panel, 0, 1);
    SetKeyDown(VK_SHIFT, true);
    RouteKey(g_app.panel->cellEditor, WM_KEYDOWN, VK_TAB);
    SetKeyDown(VK_SHIFT, false);
    EXPECT_EQ(g_app.panel->cellEditor, nullptr);
}

TEST_F(DonationTableTest, AnEditThatLeavesTheSearchRemovesTheRowAndTabOpensNothing) {
    Fill({{L"Alpha", L"1元"}, {L"Alps", L"2元"}});
    Type(kIdSearchBox, L"al");
    OpenCellEditor(*g_app.panel, 0, 1);
    SetWindowTextW(g_app.panel->cellEditor, L"Zed");
    // "Zed" no longer matches "al", so its row leaves the table. The Tab then has no amount cell
    // in that row to open.
    RouteKey(g_app.panel->cellEditor, WM_KEYDOWN, VK_TAB);
    EXPECT_EQ(g_app.model.list[0].name, L"Zed");
    EXPECT_EQ(RowCount(), 1);
    EXPECT_EQ(g_app.panel->cellEditor, nullptr);
}

TEST_F(DonationTableTest, F2EditsTheTopmostSelectedName) {
    Fill({{L"A", L"1元"}, {L"B", L"2元"}, {L"C", L"3元"}});
    // With no row selected, F2 opens nothing.
    PressIn(Table(), VK_F2);
    EXPECT_EQ(g_app.panel->cellEditor, nullptr);
    SelectRow(2);
    SelectRow(1);
    PressIn(Table(), VK_F2);
    EXPECT_EQ(EditorText(), L"B");
    EXPECT_EQ(g_app.panel->editedColumn, 1);
}

TEST_F(DonationTableTest, TypingANameJumpsToItsRow) {
    Fill({{L"Anna", L"1元"}, {L"bob", L"2元"}, {L"Carl", L"3元"}, {L"Bea", L"4元"}});
    LVFINDINFOW find{};
    find.flags = LVFI_STRING | LVFI_PARTIAL;
    find.psz = L"B";
    // A find from index -1 starts at the top and matches name prefixes without regard to case, so
    // "B" finds "bob" at 1 before "Bea". A name that matches nothing gives -1.
    EXPECT_EQ(SendMessageW(Table(), LVM_FINDITEMW, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&find)), 1);
    find.psz = L"Z";
    EXPECT_EQ(SendMessageW(Table(), LVM_FINDITEMW, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&find)), -1);

    SetFocus(Table());
    // A typed "c" moves the selection to Carl, the first name starting with it.
    SendMessageW(Table(), WM_CHAR, L'c', 1);
    EXPECT_TRUE(IsRowSelected(2));
}

TEST_F(DonationTableTest, SelectionFollowsListPositionsThroughARefill) {
    Fill({{L"A", L"1元"}, {L"B", L"2元"}, {L"C", L"3元"}});
    SelectRow(1);
    PressIn(Table(), VK_DELETE);  // deletes B
    // After the delete, C is at position 1 and gets selected there.
    SelectRow(1);                 // C now stands at position 1
    // Undo puts B back at position 1. The selection stays on position 1, so B is now selected and
    // C, moved to 2, is not.
    UndoListChange(*g_app.panel);             // B is back at position 1, and selected
    EXPECT_TRUE(IsRowSelected(1));
    EXPECT_EQ(Cell(1, 1), L"B");
    EXPECT_FALSE(IsRowSelected(2));
}

TEST_F(DonationTableTest, RowsAndHeaderAreDrawnInThePanelsColours) {
    Fill({{L"A", L"1元"}, {L"B", L"2元"}, {L"C", L"3元"}});
    RedrawWindow(Table(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    DrainMessages();
    HDC dc = GetDC(Table());
    // Inside the name cell, right of any text.
    const RECT even = CellRect(0, 1);
    const RECT odd = CellRect(1, 1);
    EXPECT_EQ(GetPixel(dc, even.right - 4, (even.top + even.bottom) / 2), kPanelWhite);
    EXPECT_EQ(GetPixel(dc, odd.right - 4, (odd.top + odd.bottom) / 2), kTableOddRow);
    ReleaseDC(Table(), dc);

    // A selected row shows the highlight instead.
    SetFocus(Table());
    // With focus in the table, the selected odd row must differ from both the white and the
    // odd-row colour.
    SelectRow(1);
    RedrawWindow(Table(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    dc = GetDC(Table());
    const COLORREF selected = GetPixel(dc, odd.right - 4, (odd.top + odd.bottom) / 2);
    EXPECT_NE(selected, kTableOddRow);
    EXPECT_NE(selected, kPanelWhite);
    ReleaseDC(Table(), dc);

    HWND header = reinterpret_cast<HWND>(SendMessageW(Table(), LVM_GETHEADER, 0, 0));
    RECT item{};
    SendMessageW(header, HDM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item));
    HDC headerDc = GetDC(header);
    // The header item is filled with kTableHeader just inside its top-left corner. Its right edge
    // and bottom line are drawn in the divider colour.
    EXPECT_EQ(GetPixel(headerDc, item.left + 3, item.top + 3), kTableHeader);
    EXPECT_EQ(GetPixel(headerDc, item.right - 1, (item.top + item.bottom) / 2), kPanelDivider);
    EXPECT_EQ(GetPixel(headerDc, item.left + 3, item.bottom - 1), kPanelDivider);
    ReleaseDC(header, headerDc);
}

// Whether any pixel of the band of rows [top, bottom) differs from the strip.
bool InkBetween(HDC dc, const RECT& client, int top, int bottom) {
    // Scans every pixel of rows top to bottom-1 across the whole client width. It returns at the
    // first pixel that is not the strip colour.
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < client.right; ++x) {
            if (GetPixel(dc, x, y) != kPanelStatusStrip) return true;
        }
    }
    return false;
}

// The warning of a list file emptied outside does not fit a narrow panel's
// line: it is shown whole, on two lines where one in the small font is not
// enough; a text too long even for two still shows its time.
TEST_F(DonationTableTest, AStatusTooLongForOneLineWrapsAndKeepsItsTime) {
    HWND line = Control(kIdStatusLine);
    RECT client{};
    GetClientRect(line, &client);
    HDC dc = GetDC(line);
    // Each measure selects its font into the status line's DC before taking the text extent. This
    // lets the same DC measure in both fonts.
    const auto measureIn = [dc](HFONT font) {
        return [dc, font](const std::wstring& s) {
            SelectObject(dc, font);
            SIZE size{};
            GetTextExtentPoint32W(dc, s.c_str(), static_cast<int>(s.size()), &size);
            return static_cast<int>(size.cx);
        };
    };
    const auto regular = measureIn(g_app.panel->uiFont.get());
    const auto small = measureIn(g_app.panel->smallFont.get());

    SetStatusText(*g_app.panel, L"名单文件已被其他程序清空（0 字节），当前名单仍在程序中，下次修改时将重新写入", true);
    const std::wstring warning = g_app.panel->statusText;
    // At the line's own width and at three fifths of it, every laid-out line fits in the small
    // font. The lines join back into the exact warning, in at most two lines.
    for (int width : {client.right, client.right * 3 / 5}) {
        const StatusLines shown = LayOutStatusText(warning, width, 10, regular, small);
        std::wstring whole;
        for (const std::wstring& text : shown.lines) {
            EXPECT_LE(small(text), width) << text;
            whole += text;
        }
        EXPECT_EQ(whole, warning) << width;  // nothing elided
        EXPECT_LE(shown.lines.size(), 2u);
    }
    // Three fifths of the warning's width in the regular font, so one regular line cannot hold it.
    const int narrow = regular(warning) * 3 / 5;
    const StatusLines wrapped = LayOutStatusText(warning, narrow, 10, regular, small);
    ASSERT_EQ(wrapped.lines.size(), 2u);
    EXPECT_TRUE(wrapped.small);
    // The first line ends on the full-width comma, so the break falls after a separator, not
    // inside a phrase.
    EXPECT_EQ(wrapped.lines[0].back(), L'，');  // broken after a separator
    // Both lines are drawn, on the strip's colour.
    SetWindowPos(line, nullptr, 0, 0, narrow, client.bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RedrawWindow(line, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    HDC lineDc = GetDC(line);
    EXPECT_TRUE(InkBetween(lineDc, RECT{0, 0, narrow, client.bottom}, 0, client.bottom / 2));
    EXPECT_TRUE(InkBetween(lineDc, RECT{0, 0, narrow, client.bottom}, client.bottom / 2, client.bottom));
    EXPECT_EQ(GetPixel(lineDc, narrow - 1, 1), kPanelStatusStrip);
    ReleaseDC(line, lineDc);
    SetWindowPos(line, nullptr, 0, 0, client.right, client.bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

    // 300 repeated characters cannot fit in two lines, even in the small font. The control still
    // holds the whole text, and only the drawing is cut.
    SetStatusText(*g_app.panel, std::wstring(300, L'长') + L" · 已保存", true);
    EXPECT_EQ(TextOf(line), g_app.panel->statusText);
    const StatusLines cut = LayOutStatusText(g_app.panel->statusText, client.right, 10, regular, small);
    ASSERT_EQ(cut.lines.size(), 2u);
    EXPECT_LE(small(cut.lines[1]), client.right);
    // The last 8 characters of the stored status text survive at the end of the second line.
    EXPECT_EQ(cut.lines[1].substr(cut.lines[1].size() - 8), g_app.panel->statusText.substr(g_app.panel->statusText.size() - 8));
    // A short text stays on one line in the panel's own font.
    const StatusLines one = LayOutStatusText(L"已撤销", client.right, 10, regular, small);
    EXPECT_EQ(one.lines, std::vector<std::wstring>{L"已撤销"});
    EXPECT_FALSE(one.small);
    ReleaseDC(line, dc);
}

TEST_F(DonationTableTest, StatusTextBeforeThePanelExistsIsIgnored) {
    HWND panel = g_app.panel->window;
    // Without a window, SetStatusText changes neither the stored text nor the control. The window
    // is restored before checking.
    g_app.panel->window = nullptr;
    SetStatusText(*g_app.panel, L"已撤销", false);
    g_app.panel->window = panel;
    EXPECT_EQ(g_app.panel->statusText, L"就绪");
    EXPECT_EQ(TextOf(Control(kIdStatusLine)), L"就绪");
}

// Closes the menu of the "更多" button with Esc once it is open, after
// reading its entries and where it opened.
struct MenuSeen {
    // Filled by the helper thread and read only after WaitForSingleObject returns, so the thread's
    // end orders the accesses.
    std::vector<std::wstring> entries;
    RECT rect{};
    bool found = false;
};

// Polls every 25 ms, up to 200 times (about 5 s), for a visible window of the standard popup menu
// class "#32768". It reads the items by position, where separators give empty strings, records the
// menu's rectangle, then posts Esc. It runs on its own thread because the SendMessageW that opens
// the menu is on the test thread.
DWORD WINAPI EscapeTheMenu(void* data) {
    auto* seen = static_cast<MenuSeen*>(data);
    for (int i = 0; i < 200; ++i) {
        HWND menuWindow = FindWindowW(L"#32768", nullptr);
        if (menuWindow && IsWindowVisible(menuWindow)) {
            HMENU menu = reinterpret_cast<HMENU>(SendMessageW(menuWindow, MN_GETHMENU, 0, 0));
            for (int k = 0; menu && k < GetMenuItemCount(menu); ++k) {
                wchar_t text[64] = {};
                GetMenuStringW(menu, static_cast<UINT>(k), text, 64, MF_BYPOSITION);
                seen->entries.push_back(text);
            }
            GetWindowRect(menuWindow, &seen->rect);
            seen->found = true;
            PostMessageW(menuWindow, WM_KEYDOWN, VK_ESCAPE, 0);
            return 0;
        }
        Sleep(25);
    }
    return 0;
}

TEST_F(DonationTableTest, TheMoreMenuOpensUpwardsAndEscapeRunsNothing) {
    Fill({{L"A", L"1元"}});
    MenuSeen seen;
    HANDLE thread = CreateThread(nullptr, 0, EscapeTheMenu, &seen, 0, nullptr);
    // Returns only after the menu closes, which makes the later wait and the reads of seen follow
    // the Esc.
    SendMessageW(g_app.panel->window, WM_COMMAND, MAKEWPARAM(kIdMoreButton, BN_CLICKED), 0);
    WaitForSingleObject(thread, 10000);
    CloseHandle(thread);
    ASSERT_TRUE(seen.found);
    // The empty strings are the separators between the groups.
    EXPECT_EQ(seen.entries, (std::vector<std::wstring>{L"演出前检查", L"", L"导出名单...", L"恢复上次名单备份...", L"",
                                                       L"清空名单...", L"恢复全部默认设置...", L"", L"退出程序"}));
    RECT button{};
    GetWindowRect(Control(kIdMoreButton), &button);
    // The menu's right edge meets the button's right edge and its bottom meets the button's top,
    // so it opens upwards.
    EXPECT_EQ(seen.rect.right, button.right);
    EXPECT_EQ(seen.rect.bottom, button.top);
    // Esc ran no command: the list, the exit flag, the status and the panel window are unchanged.
    EXPECT_EQ(g_app.model.list.size(), 1u);
    EXPECT_FALSE(g_app.model.exiting);
    EXPECT_EQ(g_app.panel->statusText, L"就绪");
    EXPECT_TRUE(IsWindow(g_app.panel->window));
}

}  // namespace
