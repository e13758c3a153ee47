// Restoring the backup and exporting the list, through the "更多" menu's
// commands, with the question and the save dialog answered as an operator would.
#include <gtest/gtest.h>

#include "CommonDialogs.h"
#include "Confirmation.h"
#include "TableTestHelpers.h"
#include "platform/FileIo.h"
#include "commands/ListCommands.h"
#include "core/list/ExportFile.h"
#include "ui/panel/ListBackup.h"
#include "app/ProgramViews.h"
#include "ui/panel/ListEditing.h"
#include "commands/ListStore.h"
#include "ui/panel/DonationTable.h"
#include "ui/panel/MoreMenu.h"

namespace {

TEST(ListExport, BytesAreTabSeparatedUtf8WithCrLf) {
    // With no entries, the export is only the three-byte mark.
    EXPECT_EQ(SerializeExport({}), "\xEF\xBB\xBF");
    // Each entry is written as name, TAB, amount, then CR LF. A comma inside the amount stays as
    // it is, because TAB is the separator.
    EXPECT_EQ(SerializeExport({{L"张三", L"1,000元"}, {L"A B", L"5"}}),
              "\xEF\xBB\xBF\xE5\xBC\xA0\xE4\xB8\x89\t1,000\xE5\x85\x83\r\nA B\t5\r\n");
}

class ListBackupTest : public TableTest {
protected:
    // Two saves: the backup then holds `first`, the file `second`.
    void SaveTwice(const DonationList& first, const DonationList& second) {
        // The list is refreshed after both saves, so the table shows `second` before any restore.
        g_app.model.list = first;
        SaveDonationList(g_app.model);
        g_app.model.list = second;
        SaveDonationList(g_app.model);
        RefreshDonationTable(*g_app.panel);
    }

    ConfirmationSeen Restore(int answer) {
        // This presses the menu command and answers the confirmation titled "恢复备份" with `answer`.
        // The result tells whether the box appeared, its text, and whether it offered Yes and No.
        return AnswerConfirmation(L"恢复备份", answer, [] { RunMoreMenuCommand(*g_app.panel, kIdMenuRestoreBackup); });
    }

    const DonationList a_{{L"A", L"1元"}};
    const DonationList b_{{L"A", L"1元"}, {L"B", L"2元"}};
};

TEST_F(ListBackupTest, RestoringAlternatesBetweenTheLastTwoVersionsAndEachCanBeUndone) {
    SaveTwice(a_, b_);
    ConfirmationSeen seen = Restore(IDYES);
    ASSERT_TRUE(seen.found);
    EXPECT_EQ(seen.text, L"使用上次保存前的名单备份？当前操作可撤销。");
    EXPECT_TRUE(seen.yesAndNo);
    EXPECT_EQ(g_app.model.list, a_);
    EXPECT_EQ(StatusWithoutTime(), L"已恢复上次名单备份 · 已保存");
    EXPECT_EQ(RowCount(), 1);

    // The first restore was itself a save, so it moved `b_` into the backup; restoring again
    // therefore brings `b_` back.
    Restore(IDYES);
    EXPECT_EQ(g_app.model.list, b_);
    // Each restore is one undo step, so two undos walk back through both restores.
    UndoListChange(*g_app.panel);
    EXPECT_EQ(g_app.model.list, a_);
    UndoListChange(*g_app.panel);
    EXPECT_EQ(g_app.model.list, b_);
}

TEST_F(ListBackupTest, NoMeansNothingAndWithoutABackupNothingIsAsked) {
    SaveTwice(a_, b_);
    ASSERT_TRUE(Restore(IDNO).found);
    EXPECT_EQ(g_app.model.list, b_);
    // Answering No records no undo step and leaves the status line at its ready text.
    EXPECT_TRUE(g_app.model.undoHistory.undo.empty());
    EXPECT_EQ(g_app.panel->statusText, L"就绪");

    DeleteFileW((g_app.model.listPath + L".bak").c_str());
    // With the backup file gone, the command reports that there is nothing to restore and never
    // asks the question.
    EXPECT_FALSE(Restore(IDYES).found);
    EXPECT_EQ(g_app.panel->statusText, L"暂无可恢复的备份");
    EXPECT_EQ(g_app.model.list, b_);
}

TEST_F(ListBackupTest, ABackupEqualToTheFileIsStillAnUndoableRestore) {
    g_app.model.list = a_;
    SaveDonationList(g_app.model);
    ASSERT_TRUE(WriteBytes(g_app.model.listPath + L".bak", ReadBytes(g_app.model.listPath)));
    // Even a backup identical to the file is applied as a change with its own undo step, and the
    // status line reads as for any other restore.
    Restore(IDYES);
    EXPECT_EQ(StatusWithoutTime(), L"已恢复上次名单备份 · 已保存");
    EXPECT_EQ(g_app.model.undoHistory.undo.size(), 1u);
    EXPECT_EQ(ReadBytes(g_app.model.listPath + L".bak"), ReadBytes(g_app.model.listPath));
}

TEST_F(ListBackupTest, BackupAmountsWithoutAUnitGetTheCurrentOne) {
    g_app.model.list = a_;
    SaveDonationList(g_app.model);
    // In this hand-written backup, an amount of bare digits gets the unit in force when restoring,
    // while an amount that already ends in a unit keeps its own.
    ASSERT_TRUE(WriteBytes(g_app.model.listPath + L".bak", "\xEF\xBB\xBF# name,amount\nX,5\nY,7\xE7\xBE\x8E\xE5\x85\x83\n"));
    g_app.model.settings.amountUnit = L"港币";
    Restore(IDYES);
    EXPECT_EQ(g_app.model.list, (DonationList{{L"X", L"5港币"}, {L"Y", L"7美元"}}));
}

TEST_F(ListBackupTest, AnUnreadableBackupLeavesTheListAsItIs) {
    g_app.model.list = a_;
    SaveDonationList(g_app.model);
    // A folder at the backup path means a backup exists, so the question is asked, but it cannot
    // be read. The restore then changes nothing and reports as if there were no backup.
    ASSERT_TRUE(CreateDirectoryW((g_app.model.listPath + L".bak").c_str(), nullptr));  // exists, cannot be read
    ASSERT_TRUE(Restore(IDYES).found);
    EXPECT_EQ(g_app.model.list, a_);
    EXPECT_TRUE(g_app.model.undoHistory.undo.empty());
    EXPECT_EQ(g_app.panel->statusText, L"暂无可恢复的备份");
}

// These control IDs of the common save dialog are what AnswerNextDialog uses to find the dialog
// and fill it in.
constexpr int kFileTypeList = 1136;  // the save dialog's file type list
constexpr int kFileNameBox = 1148;  // its file name box

TEST_F(ListBackupTest, ExportWritesTheChosenFileAndChangesNothingElse) {
    g_app.model.settings.thousandsSeparator = true;
    g_app.model.list = {{L"张三", L"1000元"}};
    SaveDonationList(g_app.model);
    const std::string listBytes = ReadBytes(g_app.model.listPath);
    // Wine's save dialog drops a file name with Chinese characters (it returns
    // the folder alone), so the name typed here is ASCII.
    const std::wstring target = folder_.File(L"export.tsv");

    DialogAnswer cancel{kFileTypeList, {}, IDCANCEL};
    // Cancelling the dialog leaves the status line untouched.
    ASSERT_TRUE(AnswerNextDialog(cancel, [] { RunMoreMenuCommand(*g_app.panel, kIdMenuExport); }));
    EXPECT_EQ(g_app.panel->statusText, L"就绪");

    DialogAnswer save{kFileTypeList, {{kFileNameBox, target}}, IDOK};
    ASSERT_TRUE(AnswerNextDialog(save, [] { RunMoreMenuCommand(*g_app.panel, kIdMenuExport); }));
    // The amount is exported as stored, so the thousands-separator setting adds no comma.
    EXPECT_EQ(ReadBytes(target), "\xEF\xBB\xBF\xE5\xBC\xA0\xE4\xB8\x89\t1000\xE5\x85\x83\r\n");
    EXPECT_EQ(StatusWithoutTime(), L"名单已导出");
    EXPECT_TRUE(EndsWithTime(g_app.panel->statusText));
    // Exporting leaves the list file and the undo history as they were.
    EXPECT_EQ(ReadBytes(g_app.model.listPath), listBytes);
    EXPECT_TRUE(g_app.model.undoHistory.undo.empty());

    // A target in a folder that does not exist makes ExportList return false and set the failure
    // status.
    EXPECT_FALSE(ExportList(g_app.model, *g_app.views, folder_.File(L"missing\\x.tsv")));
    EXPECT_EQ(StatusWithoutTime(), L"导出失败，请检查路径");
}

}  // namespace
