// The list file under the faults an operator meets: a file another program
// holds locked at start-up, saves stopped at every step (as a crash or a full
// disk stops them), and lines whose quoting must read back as written.
#include <gtest/gtest.h>

#include <random>
#include <thread>

#include "FreshAppState.h"
#include "RecordingViews.h"
#include "TestFolder.h"
#include "app/AppState.h"
#include "core/list/AmountText.h"
#include "ui/panel/ListEditing.h"
#include "commands/ListCommands.h"
#include "commands/ListStore.h"
#include "core/list/UnsavedCopy.h"

namespace {

const std::string kHeader = "\xEF\xBB\xBF# name,amount\n";

class ListSafetyTest : public testing::Test {
protected:
    void SetUp() override {
        StartFreshAppState();
        g_app.model.settings.amountUnit = L"元";
        g_app.model.listPath = folder_.File(L"donations.txt");
    }
    void TearDown() override { Unlock(); }

    // Held open without sharing, as a spreadsheet holds the file it shows.
    void Lock() {
        lock_ = CreateFileW(Path().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(lock_, INVALID_HANDLE_VALUE);
    }
    void Unlock() {
        if (lock_ != INVALID_HANDLE_VALUE) CloseHandle(lock_);
        lock_ = INVALID_HANDLE_VALUE;
    }
    // Open for reading and writing, sharing both but not deletion, as a
    // spreadsheet holds the file it shows: others read it, nobody replaces it.
    void HoldOpen() {
        lock_ = CreateFileW(Path().c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(lock_, INVALID_HANDLE_VALUE);
    }

    // The operator types one more entry and the change is saved.
    void Append(const std::wstring& name) {
        PushUndoSnapshot(*g_app.panel);
        g_app.model.list.push_back({name, L"1元"});
        SaveDonationList(g_app.model);
    }

    DonationList FileEntries(const std::wstring& path) const {
        DonationList list;
        ReadDonationListFile(path, L"元", list);
        return list;
    }

    std::wstring Path() const { return g_app.model.listPath; }
    std::wstring Backup() const { return g_app.model.listPath + L".bak"; }
    std::wstring Unsaved() const { return g_app.model.listPath + L".unsaved"; }

    TestFolder folder_;
    HANDLE lock_ = INVALID_HANDLE_VALUE;
    const std::string original_ = kHeader + "Original A,100\xE5\x85\x83\nOriginal B,200\xE5\x85\x83\n";
    const std::string olderBackup_ = kHeader + "Older,1\xE5\x85\x83\n";
};

TEST_F(ListSafetyTest, AFileLockedAtStartUpIsNeverReplacedAndTypedEntriesWaitBesideIt) {
    ASSERT_TRUE(WriteBytes(Path(), original_));
    ASSERT_TRUE(WriteBytes(Backup(), olderBackup_));
    Lock();
    LoadDonationList(g_app.model);
    EXPECT_TRUE(g_app.model.list.empty());
    EXPECT_TRUE(g_app.model.listFile.unread);
    EXPECT_NE(ListStartupStatus(g_app.model).find(L"名单文件无法读取"), std::wstring::npos);

    // One, two, then ten changes while the file stays locked.
    std::vector<std::wstring> typed;
    for (int i = 0; i < 10; ++i) {
        typed.push_back(L"Typed " + std::to_wstring(i));
        Append(typed.back());
        EXPECT_FALSE(g_app.model.listSaved);
        EXPECT_EQ(LastListChangeStatus(g_app.model, L"已追加 1 条名单"),
                  L"已追加 1 条名单 · 保存失败：名单文件无法读取，未覆盖它；当前名单已另存到 donations.txt.unsaved");
        EXPECT_EQ(FileEntries(Unsaved()).size(), typed.size());
    }
    Unlock();
    EXPECT_EQ(ReadBytes(Path()), original_);
    EXPECT_EQ(ReadBytes(Backup()), olderBackup_);

    // Released: the next save takes the file in first, then the typed entries.
    Append(L"After release");
    typed.push_back(L"After release");
    ASSERT_TRUE(g_app.model.listSaved);
    EXPECT_FALSE(g_app.model.listFile.unread);
    EXPECT_EQ(LastListChangeStatus(g_app.model, L"已追加 1 条名单"), L"已追加 1 条名单 · 名单文件已能读取，已载入其中 2 条 · 已保存");
    ASSERT_EQ(g_app.model.list.size(), 2 + typed.size());
    EXPECT_EQ(g_app.model.list[0].name, L"Original A");
    EXPECT_EQ(g_app.model.list[1].name, L"Original B");
    for (size_t i = 0; i < typed.size(); ++i) EXPECT_EQ(g_app.model.list[2 + i].name, typed[i]);
    EXPECT_EQ(FileEntries(Path()), g_app.model.list);
    EXPECT_EQ(ReadBytes(Backup()), original_);  // the real file, never an empty one
    EXPECT_FALSE(FileExists(Unsaved()));

    // Taking the file in was one step of its own: undo gives the typed list back.
    UndoListChange(*g_app.panel);
    EXPECT_EQ(g_app.model.list.size(), typed.size());
    EXPECT_EQ(g_app.model.list.front().name, L"Typed 0");
}

TEST_F(ListSafetyTest, ExitWhileStillLockedKeepsTheTypedEntriesForTheNextStart) {
    ASSERT_TRUE(WriteBytes(Path(), original_));
    Lock();
    LoadDonationList(g_app.model);
    Append(L"Typed 1");
    Append(L"Typed 2");
    SaveDonationList(g_app.model);  // what the exit path does
    EXPECT_FALSE(g_app.model.listSaved);

    // Started again while the file is still locked: the kept entries are the list.
    g_app.model.list.clear();
    LoadDonationList(g_app.model);
    EXPECT_TRUE(g_app.model.listFile.unread);
    ASSERT_EQ(g_app.model.list.size(), 2u);
    EXPECT_NE(ListStartupStatus(g_app.model).find(L"donations.txt.unsaved 中未保存的 2 条"), std::wstring::npos);
    Append(L"Typed 3");
    EXPECT_EQ(FileEntries(Unsaved()).size(), 3u);
    Unlock();

    // Started once more with the file free: nothing typed is missing.
    g_app.model.list.clear();
    g_app.model.listFile = ListFileStatus{};
    LoadDonationList(g_app.model);
    EXPECT_FALSE(g_app.model.listFile.unread);
    ASSERT_EQ(g_app.model.list.size(), 5u);
    EXPECT_EQ(g_app.model.list[0].name, L"Original A");
    EXPECT_EQ(g_app.model.list[4].name, L"Typed 3");
    EXPECT_EQ(ListStartupStatus(g_app.model), L"已找回上次未保存的 3 条名单 · 已保存");
    EXPECT_EQ(FileEntries(Path()), g_app.model.list);
    EXPECT_EQ(ReadBytes(Backup()), original_);
    EXPECT_FALSE(FileExists(Unsaved()));
}

TEST_F(ListSafetyTest, AFileHeldOpenLikeASpreadsheetLosesNoDonorAndIsWrittenOnceFree) {
    ASSERT_TRUE(WriteBytes(Path(), original_));
    ASSERT_TRUE(WriteBytes(Backup(), olderBackup_));
    LoadDonationList(g_app.model);
    HoldOpen();
    Append(L"Typed 1");
    Append(L"Typed 2");
    EXPECT_FALSE(g_app.model.listSaved);
    EXPECT_TRUE(g_app.model.listFile.waitingForFile);
    EXPECT_EQ(LastListChangeStatus(g_app.model, L"已追加 1 条名单"),
              L"已追加 1 条名单 · 保存失败：名单文件正被其他程序占用，无法写入；当前名单已另存到 donations.txt.unsaved，"
              L"文件可写入后自动写入");
    // The whole list waits beside the untouched file; no pending file is left for the next start.
    EXPECT_EQ(FileEntries(Unsaved()).size(), 4u);
    EXPECT_EQ(ReadBytes(Path()), original_);
    EXPECT_EQ(ReadBytes(Backup()), olderBackup_);
    EXPECT_FALSE(FileExists(Path() + L".pending"));
    RecordingViews views;
    EXPECT_FALSE(WriteListWaitingForItsFile(g_app.model, views));  // still held: nothing tried

    // A crash now, and a start while the spreadsheet still holds the file: the
    // copy is the whole list, so nothing comes twice.
    const DonationList typed = g_app.model.list;
    StartFreshAppState();
    g_app.model.settings.amountUnit = L"元";
    g_app.model.listPath = folder_.File(L"donations.txt");
    LoadDonationList(g_app.model);
    EXPECT_EQ(g_app.model.list, typed);
    EXPECT_NE(ListStartupStatus(g_app.model).find(L"已找回上次未能写入名单文件的名单（4 条）"), std::wstring::npos);
    EXPECT_TRUE(g_app.model.listFile.waitingForFile);

    // The spreadsheet closes: the next look writes the list and the copy goes.
    Unlock();
    EXPECT_TRUE(WriteListWaitingForItsFile(g_app.model, views));
    EXPECT_TRUE(g_app.model.listSaved);
    EXPECT_FALSE(g_app.model.listFile.waitingForFile);
    EXPECT_EQ(FileEntries(Path()), typed);
    EXPECT_EQ(ReadBytes(Backup()), original_);
    EXPECT_FALSE(FileExists(Unsaved()));
    ASSERT_FALSE(views.statuses.empty());
    EXPECT_EQ(views.statuses.back(), L"名单文件已可写入，当前名单已写入 donations.txt · 已保存 @");
}

TEST_F(ListSafetyTest, AHolderThatLetsGoWithinAMomentCostsNoFailedSave) {
    ASSERT_TRUE(WriteBytes(Path(), original_));
    LoadDonationList(g_app.model);
    HoldOpen();
    // A virus scanner's look: the file is let go 100 ms into the save.
    std::thread scanner([this] {
        Sleep(100);
        Unlock();
    });
    Append(L"Typed");
    scanner.join();
    EXPECT_TRUE(g_app.model.listSaved);
    EXPECT_EQ(FileEntries(Path()).size(), 3u);
    EXPECT_FALSE(FileExists(Unsaved()));
}

TEST_F(ListSafetyTest, ACopyMeantForAFileThatChangedSinceAddsOnlyWhatTheFileLacks) {
    const DonationList whole = {{L"Original A", L"100元"}, {L"Typed", L"5元"}};
    ListFileStamp other = StampOfBytes("something else");
    ASSERT_TRUE(WriteBytes(Unsaved(), UnsavedCopyBytes(whole, other)));
    ASSERT_TRUE(WriteBytes(Path(), original_));
    LoadDonationList(g_app.model);
    ASSERT_EQ(g_app.model.list.size(), 3u);
    EXPECT_EQ(g_app.model.list[2].name, L"Typed");
    EXPECT_EQ(ListStartupStatus(g_app.model), L"已找回上次未保存的 1 条名单 · 已保存");
    EXPECT_FALSE(FileExists(Unsaved()));
}

TEST_F(ListSafetyTest, ASaveStoppedBeforeItsRenameIsTakenInWhenCompleteAndKeptAsideOtherwise) {
    const std::wstring pending = Path() + L".pending";
    const std::string newer = original_ + "Pending C,300\xE5\x85\x83\n";
    ASSERT_TRUE(WriteBytes(Path(), original_));
    ASSERT_TRUE(WriteBytes(pending, newer));
    // The file is older than its pending successor, as a real save leaves them.
    HANDLE file = CreateFileW(Path().c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    FILETIME old{};
    old.dwHighDateTime = 0x01D00000;
    SetFileTime(file, nullptr, nullptr, &old);
    CloseHandle(file);

    LoadDonationList(g_app.model);
    ASSERT_EQ(g_app.model.list.size(), 3u);
    EXPECT_EQ(g_app.model.list[2].name, L"Pending C");
    EXPECT_EQ(ListStartupStatus(g_app.model), L"已载入上次未写完的保存 donations.txt.pending（3 条，可撤销） · 已保存");
    EXPECT_EQ(ReadBytes(Path()), newer);
    EXPECT_FALSE(FileExists(pending));
    UndoListChange(*g_app.panel);
    EXPECT_EQ(g_app.model.list.size(), 2u);

    // Cut in the middle of a line: kept aside for the operator, never read as a list.
    StartFreshAppState();
    g_app.model.settings.amountUnit = L"元";
    g_app.model.listPath = folder_.File(L"donations.txt");
    const std::string cut = newer + "Cut D,4";
    ASSERT_TRUE(WriteBytes(pending, cut));
    LoadDonationList(g_app.model);
    EXPECT_EQ(g_app.model.list.size(), 2u);  // the file as the undo above saved it
    EXPECT_EQ(ListStartupStatus(g_app.model),
              L"发现上次未写完的保存 donations.txt.pending（内容不完整），未载入，已另存为 donations.txt.pending.kept");
    EXPECT_EQ(ReadBytes(Path() + L".pending.kept"), cut);
    EXPECT_FALSE(FileExists(pending));
}

TEST_F(ListSafetyTest, NothingTypedWhileLockedLeavesNothingBehind) {
    ASSERT_TRUE(WriteBytes(Path(), original_));
    Lock();
    LoadDonationList(g_app.model);
    Append(L"Typed");
    ASSERT_TRUE(FileExists(Unsaved()));
    g_app.model.list.clear();  // the operator deleted what they typed
    SaveDonationList(g_app.model);
    EXPECT_TRUE(g_app.model.listSaved);
    EXPECT_FALSE(FileExists(Unsaved()));
    Unlock();
    EXPECT_EQ(ReadBytes(Path()), original_);
    EXPECT_FALSE(FileExists(Backup()));
}

TEST_F(ListSafetyTest, AFileRemovedWhileUnreadIsWrittenAgainWithTheTypedEntries) {
    ASSERT_TRUE(WriteBytes(Path(), original_));
    Lock();
    LoadDonationList(g_app.model);
    Append(L"Typed");
    Unlock();
    ASSERT_TRUE(DeleteFileW(Path().c_str()));
    Append(L"Typed again");
    EXPECT_TRUE(g_app.model.listSaved);
    EXPECT_EQ(FileEntries(Path()).size(), 2u);
    EXPECT_FALSE(FileExists(Unsaved()));
}

TEST_F(ListSafetyTest, AFileThatTurnsUnreadableLaterIsNotReplacedEither) {
    ASSERT_TRUE(WriteBytes(Path(), original_));
    LoadDonationList(g_app.model);
    ASSERT_EQ(g_app.model.list.size(), 2u);
    Lock();
    Append(L"Typed");
    EXPECT_FALSE(g_app.model.listSaved);
    EXPECT_EQ(LastListChangeStatus(g_app.model, L"已追加 1 条名单"), L"已追加 1 条名单 · 保存失败：名单文件无法读取，未覆盖它，可重试");
    EXPECT_FALSE(FileExists(Unsaved()));  // the whole list is in memory, and in the file but one entry
    Unlock();
    EXPECT_EQ(ReadBytes(Path()), original_);
    SaveDonationList(g_app.model);
    EXPECT_TRUE(g_app.model.listSaved);
    EXPECT_EQ(FileEntries(Path()).size(), 3u);
}

// --- saves stopped at every step ------------------------------------------

// The platform steps with a budget: after `allowed` changes to the folder,
// every further one fails, as if the process had been killed there or the
// disk had filled up.
struct StepBudget {
    static int allowed;
    static bool Spend() { return allowed-- > 0; }
    static bool Write(const std::wstring& path, const std::string& bytes) {
        return Spend() && PlatformListFileOps().writeFlushed(path, bytes);
    }
    static bool Replace(const std::wstring& from, const std::wstring& to) {
        return Spend() && PlatformListFileOps().replace(from, to);
    }
};
int StepBudget::allowed = 0;

TEST_F(ListSafetyTest, AStopAtAnyStepLeavesBothFilesCompleteAndAFailedSaveLeavesTheBackup) {
    ListFileOps ops = PlatformListFileOps();
    ops.writeFlushed = StepBudget::Write;
    ops.replace = StepBudget::Replace;
    const DonationList first = {{L"A", L"1元"}};
    const DonationList second = {{L"A", L"1元"}, {L"B", L"2元"}};
    const DonationList third = {{L"A", L"1元"}, {L"B", L"2元"}, {L"C", L"3元"}};
    const std::string firstBytes = SerializeDonationList(first);
    const std::string secondBytes = SerializeDonationList(second);
    const std::string thirdBytes = SerializeDonationList(third);

    for (int steps = 0; steps <= 4; ++steps) {
        SCOPED_TRACE("steps allowed: " + std::to_string(steps));
        ASSERT_TRUE(WriteBytes(Path(), secondBytes));
        ASSERT_TRUE(WriteBytes(Backup(), firstBytes));
        // A stale pending backup from an earlier crash is never read.
        ASSERT_TRUE(WriteBytes(Backup() + L".pending", "stale"));

        StepBudget::allowed = steps;
        const ListWriteResult result = WriteDonationListFile(third, Path(), ops);
        const std::string file = ReadBytes(Path());
        const std::string backup = ReadBytes(Backup());
        EXPECT_TRUE(file == secondBytes || file == thirdBytes);
        EXPECT_TRUE(backup == firstBytes || backup == secondBytes);
        if (result == ListWriteResult::Saved) {
            EXPECT_EQ(file, thirdBytes);
        } else {
            EXPECT_EQ(file, secondBytes);
            EXPECT_EQ(backup, firstBytes);
        }
        if (steps >= 4) {
            EXPECT_EQ(result, ListWriteResult::Saved);
            EXPECT_EQ(backup, secondBytes);
        }
    }

    // With the list file held against replacing, the save changes neither file and leaves no pending file.
    ASSERT_TRUE(WriteBytes(Path(), secondBytes));
    ASSERT_TRUE(WriteBytes(Backup(), firstBytes));
    HANDLE readers = CreateFileW(Path().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(readers, INVALID_HANDLE_VALUE);
    EXPECT_EQ(WriteDonationListFile(third, Path()), ListWriteResult::NotReplaced);
    CloseHandle(readers);
    EXPECT_FALSE(FileExists(Path() + L".pending"));
    EXPECT_EQ(ReadBytes(Path()), secondBytes);
    EXPECT_EQ(ReadBytes(Backup()), firstBytes);
}

// --- quoting ----------------------------------------------------------------

TEST(ListFileQuoting, TheLinesThatUsedToReadBackWrongNowRoundTrip) {
    const DonationList list = {
        {L"\"x", L"1\",2元"}, {L"\"爱心", L"\"，1000元"}, {L"\"Hope", L"1\","}, {L"\"a\" b", L"\",\"元"},
    };
    EXPECT_EQ(ParseDonationListBytes(SerializeDonationList(list), L"元"), list);
}

TEST(ListFileQuoting, GeneratedNamesAndAmountsReadBackAsWritten) {
    const std::wstring alphabet = L"\",，\t# aB元1.";
    std::mt19937 random(20261210);
    std::uniform_int_distribution<size_t> length(1, 7);
    std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
    auto text = [&] {
        std::wstring t;
        for (size_t n = length(random); n > 0; --n) t += alphabet[pick(random)];
        return t;
    };
    DonationList list;
    while (list.size() < 5000) {
        // Stored as every entry path stores it.
        DonationEntry entry{StoredText(text()), NormalizeAmount(text(), L"元")};
        if (!entry.name.empty() && !entry.amount.empty()) list.push_back(entry);
    }
    const DonationList back = ParseDonationListBytes(SerializeDonationList(list), L"元");
    ASSERT_EQ(back.size(), list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        ASSERT_EQ(back[i], list[i]) << "entry " << i;
    }
}

TEST(ListFileQuoting, AStoredAmountIsAlwaysTrimmedAndHoldsNoTab) {
    EXPECT_EQ(NormalizeAmount(L". 5万", L"元"), L"5万");
    EXPECT_EQ(NormalizeAmount(L"1\t000", L"元"), L"1 000元");
    EXPECT_EQ(StoredText(L"  Zhang\tWei \t"), L"Zhang Wei");
}

}  // namespace
