// The list commands on a state of their own, with views that record what
// the windows would be told: no window is made here.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "RecordingViews.h"
#include "TestFolder.h"
#include "commands/ListCommands.h"
#include "commands/ListStore.h"

namespace {

// Runs the list commands against a Model whose list file sits in a TestFolder, with RecordingViews
// standing in for the windows and answering each confirmation from its answer field. Each test
// checks three things together: the list in memory, the file reread through OnDisk, and what the
// views recorded (statuses, listChanges, asked). The last test fingerprints a 100000-entry list
// after each of thirty mixed changes. It then checks that undo and redo pass through exactly those
// fingerprints, and that neighbouring undo steps share most of their chunks.
class ListCommandsTest : public testing::Test {
protected:
    void SetUp() override {
        app_.listPath = folder_.File(L"donations.txt");
        app_.settings.amountUnit = L"元";
    }
    // Parses the saved file with the same unit as SetUp, so comparing it with app_.list tests what
    // was really written.
    DonationList OnDisk() const {
        DonationList list;
        ReadDonationListFile(app_.listPath, L"元", list);
        return list;
    }

    TestFolder folder_;
    Model app_;
    RecordingViews views_;
};

TEST_F(ListCommandsTest, AppendStoresSavesAndTellsTheViewsOnce) {
    // A name that is only whitespace and an amount of "." get the same status and write nothing,
    // so the file is never created.
    EXPECT_FALSE(AppendEntry(app_, views_, L"  \t ", L"100"));
    EXPECT_FALSE(AppendEntry(app_, views_, L"张三", L"."));
    EXPECT_EQ(views_.listChanges, 0);
    EXPECT_FALSE(FileExists(app_.listPath));
    EXPECT_EQ(views_.statuses, (std::vector<std::wstring>{L"请填写姓名/公司(机构)名称和金额", L"请填写姓名/公司(机构)名称和金额"}));

    views_.statuses.clear();
    // The name is trimmed and its inner tab becomes a space, and "1000.00" is stored as "1000元"
    // with the unit from SetUp.
    EXPECT_TRUE(AppendEntry(app_, views_, L" Zhang\tWei ", L"1000.00"));
    EXPECT_EQ(app_.list, (DonationList{{L"Zhang Wei", L"1000元"}}));
    EXPECT_EQ(OnDisk(), app_.list);
    EXPECT_EQ(views_.listChanges, 1);
    EXPECT_EQ(views_.statuses, (std::vector<std::wstring>{L"已追加 1 条名单 · 已保存 @"}));
    EXPECT_EQ(app_.undoHistory.undo.size(), 1u);
}

TEST_F(ListCommandsTest, EditRecordsOnlyARealChange) {
    AppendEntry(app_, views_, L"A", L"1");
    // A fresh RecordingViews drops the append's records, so the counts below cover only the edits.
    views_ = RecordingViews{};
    EditEntryField(app_, views_, 0, 2, L" 1 ");  // normalises to the stored 1元
    // An emptied name is refused and the old value kept; neither edit adds an undo step, so only
    // the append's step remains.
    EditEntryField(app_, views_, 0, 1, L"");
    EXPECT_EQ(views_.listChanges, 0);
    EXPECT_EQ(views_.statuses, (std::vector<std::wstring>{L"姓名/公司(机构)名称和金额不能为空，已保留原值"}));
    EXPECT_EQ(app_.undoHistory.undo.size(), 1u);

    EditEntryField(app_, views_, 0, 2, L"2.50");
    // Trailing zeros go: "2.50" is stored as "2.5元".
    EXPECT_EQ(app_.list[0].amount, L"2.5元");
    EXPECT_EQ(OnDisk(), app_.list);
    EXPECT_EQ(views_.statuses.back(), L"已修改 1 条名单 · 已保存 @");
    EditEntryField(app_, views_, 7, 1, L"past the end");
    EXPECT_EQ(app_.list.size(), 1u);
}

TEST_F(ListCommandsTest, DeleteClearUndoAndRedoWorkOnTheGivenStateOnly) {
    for (const wchar_t* name : {L"A", L"B", L"C", L"D"}) AppendEntry(app_, views_, name, L"1");
    views_ = RecordingViews{};
    // The repeated index 3 counts once and the order doesn't matter: B and D go, so the status
    // says 2.
    DeleteEntries(app_, views_, {3, 1, 3});
    EXPECT_EQ(app_.list, (DonationList{{L"A", L"1元"}, {L"C", L"1元"}}));
    EXPECT_EQ(views_.statuses.back(), L"已删除 2 条，可撤销 · 已保存 @");
    DeleteEntries(app_, views_, {});
    EXPECT_EQ(views_.statuses.back(), L"请先选择需要删除的名单");

    // The question is asked on both calls, but only a true answer empties the list.
    views_.answer = false;
    ClearList(app_, views_);
    EXPECT_EQ(app_.list.size(), 2u);
    views_.answer = true;
    ClearList(app_, views_);
    EXPECT_TRUE(app_.list.empty());
    EXPECT_EQ(views_.asked, (std::vector<ConfirmKind>{ConfirmKind::ClearList, ConfirmKind::ClearList}));
    EXPECT_TRUE(OnDisk().empty());

    // Two undos step back over the clear and then the delete, and the file follows each one.
    UndoListChange(app_, views_);
    UndoListChange(app_, views_);
    EXPECT_EQ(app_.list.size(), 4u);
    EXPECT_EQ(OnDisk(), app_.list);
    RedoListChange(app_, views_);
    EXPECT_EQ(app_.list.size(), 2u);
    EXPECT_EQ(views_.statuses.back(), L"已重做 · 已保存 @");
}

TEST_F(ListCommandsTest, RestoringTheBackupAsksFirstAndAMissingOneAsksNothing) {
    // With no backup file yet, no question is asked at all.
    RestoreListBackup(app_, views_);
    EXPECT_TRUE(views_.asked.empty());
    EXPECT_EQ(views_.statuses.back(), L"暂无可恢复的备份");

    AppendEntry(app_, views_, L"A", L"1");
    AppendEntry(app_, views_, L"B", L"2");  // the backup now holds A alone
    views_.answer = false;
    RestoreListBackup(app_, views_);
    EXPECT_EQ(app_.list.size(), 2u);
    views_.answer = true;
    RestoreListBackup(app_, views_);
    EXPECT_EQ(app_.list, (DonationList{{L"A", L"1元"}}));
    EXPECT_EQ(views_.asked, (std::vector<ConfirmKind>{ConfirmKind::RestoreBackup, ConfirmKind::RestoreBackup}));
    EXPECT_EQ(views_.statuses.back(), L"已恢复上次名单备份 · 已保存 @");
}

// What a list holds, as one number: a state kept this way shares nothing
// with the list, so a change that leaked into an undo step shows.
size_t Fingerprint(const DonationList& list) {
    // Seeding with the size keeps lists of different lengths apart; each field is mixed in by
    // multiplying by 1000003 and xoring its hash.
    size_t hash = list.size();
    for (const DonationEntry& entry : list) {
        hash = hash * 1000003u ^ std::hash<std::wstring>{}(entry.name);
        hash = hash * 1000003u ^ std::hash<std::wstring>{}(entry.amount);
    }
    return hash;
}

TEST_F(ListCommandsTest, ThirtyChangesOfALongListUndoAndRedoExactlyAndShareTheRest) {
    // Filling app_.list directly makes no undo step and saves nothing, so states[0] is the start
    // that undo must return to.
    for (int i = 0; i < 100000; ++i) app_.list.push_back({L"捐款人" + std::to_wstring(i), std::to_wstring(i % 500 + 1) + L"元"});
    std::vector<size_t> states{Fingerprint(app_.list)};
    for (size_t step = 0; step < 30; ++step) {
        // Spreads the touched positions over the list: step 1 gives 3137, step 2 gives 6274.
        const size_t at = step * 3137 % app_.list.size();
        switch (step % 4) {
            case 0: AppendEntry(app_, views_, L"新捐款人" + std::to_wstring(step), L"88"); break;
            case 1: EditEntryField(app_, views_, at, 1 + static_cast<int>(step % 2), L"改" + std::to_wstring(step)); break;
            case 2: DeleteEntries(app_, views_, {at, at + 1, app_.list.size() - 1}); break;
            default: AppendEntries(app_, views_, {{L"导入甲", L"1元"}, {L"导入乙", L"2元"}}, L"已导入 2 条名单"); break;
        }
        states.push_back(Fingerprint(app_.list));
        // Each step must change the fingerprint; otherwise a wrong undo could match a neighbouring
        // state by accident.
        ASSERT_NE(states[step + 1], states[step]) << "step " << step << " changed nothing";
    }
    ASSERT_EQ(app_.undoHistory.undo.size(), 30u);
    // Each step kept all but the few chunks its change touched in common with the next.
    const std::vector<DonationList>& undo = app_.undoHistory.undo;
    for (size_t i = 0; i + 1 < undo.size(); ++i) {
        // The list's chunk count minus at most three must still be shared between neighbouring
        // undo steps.
        EXPECT_GE(undo[i].ChunksSharedWith(undo[i + 1]) + 3, app_.list.size() / DonationList::kChunkEntries) << i;
    }

    // The post-decrement runs step from 29 down to 0, so after each undo the list must equal the
    // state before that change.
    for (size_t step = 30; step-- > 0;) {
        UndoListChange(app_, views_);
        ASSERT_EQ(Fingerprint(app_.list), states[step]) << "undo to the state after step " << step;
    }
    EXPECT_EQ(Fingerprint(OnDisk()), states[0]);
    // Redo replays the changes in order, ending at states[30], which the file holds too.
    for (size_t step = 1; step <= 30; ++step) {
        RedoListChange(app_, views_);
        ASSERT_EQ(Fingerprint(app_.list), states[step]) << "redo of step " << step;
    }
    EXPECT_EQ(Fingerprint(OnDisk()), states[30]);
}

}  // namespace
