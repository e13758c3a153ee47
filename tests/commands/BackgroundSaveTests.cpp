// List changes written on the saver's worker: the window thread goes on at
// once, and still no order of events loses an entry or reports a save that
// did not happen. A step of the worker's write can be held, to act while it
// runs, or made to fail.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <string>
#include <thread>

#include "RecordingViews.h"
#include "TestFolder.h"
#include "commands/ExitCommands.h"
#include "commands/ListCommands.h"
#include "commands/ListStore.h"
#include "commands/OutsideChanges.h"
#include "platform/FileIo.h"

namespace {

enum class Step { None, Exists, Replace };

// Shared with the worker's file steps, which are plain functions.
std::atomic<Step> g_holdAt{Step::None};
std::atomic<bool> g_replaceFails{false};
HANDLE g_reached = nullptr;   // the held step was reached
HANDLE g_release = nullptr;   // the held step may go on
HANDLE g_finished = nullptr;  // a write ended (the saver's notice)

void HoldIf(Step step) {
    Step expected = step;
    if (!g_holdAt.compare_exchange_strong(expected, Step::None)) return;
    SetEvent(g_reached);
    WaitForSingleObject(g_release, 20000);
}

bool Exists(const std::wstring& path) {
    HoldIf(Step::Exists);
    return PlatformListFileOps().exists(path);
}

bool Replace(const std::wstring& pending, const std::wstring& target) {
    HoldIf(Step::Replace);
    if (g_replaceFails) {
        SetLastError(ERROR_SHARING_VIOLATION);
        return false;
    }
    return PlatformListFileOps().replace(pending, target);
}

ListFileOps HeldOps() {
    ListFileOps ops = PlatformListFileOps();
    ops.exists = Exists;
    ops.replace = Replace;
    return ops;
}

class BackgroundSaveTest : public testing::Test {
protected:
    void SetUp() override {
        g_reached = CreateEventW(nullptr, FALSE, FALSE, nullptr);
        g_release = CreateEventW(nullptr, FALSE, FALSE, nullptr);
        g_finished = CreateEventW(nullptr, FALSE, FALSE, nullptr);
        g_holdAt = Step::None;
        g_replaceFails = false;
        app_.listPath = folder_.File(L"donations.txt");
        app_.settings.amountUnit = L"元";
        AppendEntry(app_, views_, L"第一位", L"100");  // written before there is a saver
        app_.listSaver = std::make_unique<ListSaver>([] { SetEvent(g_finished); }, HeldOps());
        views_ = RecordingViews{};
    }
    void TearDown() override {
        SetEvent(g_release);
        app_.listSaver.reset();
        for (HANDLE event : {g_reached, g_release, g_finished}) CloseHandle(event);
    }

    // The panel's part when the saver's notice arrives.
    void WhenWritten() {
        ASSERT_EQ(WaitForSingleObject(g_finished, 20000), WAIT_OBJECT_0);
        ListSaveFinished(app_, views_);
    }
    void Hold(Step step) { g_holdAt = step; }
    void WaitUntilHeld() { ASSERT_EQ(WaitForSingleObject(g_reached, 20000), WAIT_OBJECT_0); }
    DonationList OnDisk(const std::wstring& name = L"donations.txt") const {
        DonationList list;
        ReadDonationListFile(folder_.File(name), L"元", list);
        return list;
    }

    TestFolder folder_;
    Model app_;
    RecordingViews views_;
};

TEST_F(BackgroundSaveTest, TheChangeShowsAtOnceAndItsSaveIsSaidWhenWritten) {
    Hold(Step::Replace);
    AppendEntry(app_, views_, L"第二位", L"200");
    WaitUntilHeld();
    // The window thread went on: the list and the table have the entry, the
    // file does not yet, and nothing claims it is saved.
    EXPECT_EQ(app_.list.size(), 2u);
    EXPECT_EQ(views_.listChanges, 1);
    EXPECT_EQ(views_.statuses.back(), L"已追加 1 条名单 · 正在保存… @");
    EXPECT_FALSE(app_.listSaved);
    EXPECT_EQ(OnDisk().size(), 1u);
    SetEvent(g_release);
    WhenWritten();
    EXPECT_TRUE(app_.listSaved);
    EXPECT_EQ(OnDisk(), app_.list);
    EXPECT_EQ(views_.statuses.back(), L"已追加 1 条名单 · 已保存 @");
}

TEST_F(BackgroundSaveTest, ChangesMadeWhileAWriteRunsAreWrittenNextAndNoneIsLost) {
    Hold(Step::Replace);
    AppendEntry(app_, views_, L"第二位", L"200");
    WaitUntilHeld();
    AppendEntry(app_, views_, L"第三位", L"300");
    EditEntryField(app_, views_, 0, 2, L"150");
    DeleteEntries(app_, views_, {1});
    const DonationList expected = app_.list;
    SetEvent(g_release);
    WhenWritten();  // the first write; the second starts at once with every later change
    EXPECT_FALSE(app_.listSaved);
    EXPECT_TRUE(app_.listFile.saving);
    WhenWritten();
    EXPECT_TRUE(app_.listSaved);
    EXPECT_EQ(OnDisk(), expected);
    // The backup holds the file as it was before the last write.
    EXPECT_EQ(OnDisk(L"donations.txt.bak").size(), 2u);
    EXPECT_EQ(views_.statuses.back(), L"已删除 1 条，可撤销 · 已保存 @");
}

TEST_F(BackgroundSaveTest, AFailingStepIsReportedAndLeavesBothFilesAsTheyWere) {
    const DonationList before = OnDisk();
    g_replaceFails = true;
    AppendEntry(app_, views_, L"第二位", L"200");
    WhenWritten();
    EXPECT_FALSE(app_.listSaved);
    // The file is held: the list waits beside it, and the status line says where.
    EXPECT_EQ(views_.statuses.back(), L"已追加 1 条名单 · 保存失败：名单文件正被其他程序占用，无法写入；当前名单已另存到 "
                                      L"donations.txt.unsaved，文件可写入后自动写入 @");
    EXPECT_EQ(OnDisk(), before);
    EXPECT_EQ(OnDisk(L"donations.txt.unsaved"), app_.list);
    EXPECT_FALSE(FileExists(folder_.File(L"donations.txt.bak")));
    // Nothing is lost: the next save (here the exit's) writes it.
    g_replaceFails = false;
    EXPECT_TRUE(SaveBeforeExit(app_, views_));
    EXPECT_EQ(OnDisk(), app_.list);
    EXPECT_FALSE(FileExists(folder_.File(L"donations.txt.unsaved")));
}

TEST_F(BackgroundSaveTest, AnOutsideChangeDuringAWriteIsNeverOverwrittenAndComesIn) {
    Hold(Step::Exists);  // before the write compares the file with what we last wrote
    AppendEntry(app_, views_, L"第二位", L"200");
    WaitUntilHeld();
    const DonationList ours = app_.list;
    WriteFlushedFile(app_.listPath, SerializeDonationList({{L"同事录入", L"500元"}}));
    // While our write runs the file is not looked at: that write decides.
    EXPECT_EQ(TakeInOutsideChange(app_, views_), OutsideChange::Deferred);
    SetEvent(g_release);
    WhenWritten();
    EXPECT_FALSE(app_.listSaved);
    EXPECT_EQ(views_.statuses.back(), L"已追加 1 条名单 · 保存失败：名单文件已被其他程序修改，未覆盖它 @");
    EXPECT_EQ(OnDisk(), (DonationList{{L"同事录入", L"500元"}}));
    // The next look takes the colleague's list in; ours is one undo away.
    EXPECT_EQ(TakeInOutsideChange(app_, views_), OutsideChange::Reloaded);
    UndoListChange(app_, views_);
    EXPECT_EQ(app_.list, ours);
}

TEST_F(BackgroundSaveTest, ExitWhileAWriteRunsWaitsForItAndAsksNothing) {
    Hold(Step::Replace);
    AppendEntry(app_, views_, L"第二位", L"200");
    WaitUntilHeld();
    AppendEntry(app_, views_, L"第三位", L"300");  // waits for the next write
    std::thread later([] {
        Sleep(200);
        SetEvent(g_release);
    });
    EXPECT_TRUE(SaveBeforeExit(app_, views_));
    later.join();
    EXPECT_TRUE(views_.exitQuestions.empty());
    EXPECT_TRUE(app_.listSaved);
    EXPECT_FALSE(app_.listFile.saving);
    EXPECT_EQ(OnDisk(), app_.list);
    EXPECT_EQ(app_.list.size(), 3u);
}

// The backup is the file as it was before the last write: a restore asked
// for while a write runs waits for it, so the backup it reads stays put.
TEST_F(BackgroundSaveTest, ARestoreWhileAWriteRunsRestoresTheFileAsItWasBeforeThatWrite) {
    AppendEntry(app_, views_, L"第二位", L"200");
    WhenWritten();
    Hold(Step::Replace);
    AppendEntry(app_, views_, L"第三位", L"300");
    WaitUntilHeld();
    std::thread later([] {
        Sleep(100);
        SetEvent(g_release);
    });
    RestoreListBackup(app_, views_);
    later.join();
    const DonationList beforeLastWrite{{L"第一位", L"100元"}, {L"第二位", L"200元"}};
    EXPECT_EQ(app_.list, beforeLastWrite);
    ResetEvent(g_finished);  // the notice of the write the restore waited for
    WhenWritten();
    EXPECT_EQ(OnDisk(), beforeLastWrite);
    UndoListChange(app_, views_);
    EXPECT_EQ(app_.list.size(), 3u);
}

// A kill while the worker writes leaves what the held step shows on disk:
// the file as it was and a complete pending file beside it. The next start
// takes that pending file in (it is the newer list) and says so.
TEST_F(BackgroundSaveTest, AKillDuringAWriteLeavesTheLastSavedListWhole) {
    Hold(Step::Replace);
    AppendEntry(app_, views_, L"第二位", L"200");
    WaitUntilHeld();
    EXPECT_TRUE(FileExists(app_.listPath + L".pending"));

    Model restarted;
    restarted.listPath = app_.listPath;
    restarted.settings.amountUnit = L"元";
    LoadDonationList(restarted);
    EXPECT_EQ(restarted.list, (DonationList{{L"第一位", L"100元"}, {L"第二位", L"200元"}}));
    EXPECT_EQ(restarted.listFile.startupNote, L"已载入上次未写完的保存 donations.txt.pending（2 条，可撤销） · 已保存");
    EXPECT_EQ(OnDisk(), restarted.list);
    RecordingViews views;
    AppendEntry(restarted, views, L"重启后", L"1");
    EXPECT_TRUE(restarted.listSaved);
    EXPECT_EQ(OnDisk().size(), 3u);
}

}  // namespace
