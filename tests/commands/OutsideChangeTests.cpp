// Another program writes the list file while the program runs: its change is
// taken in as one step, the program's own saves never count as one, and no
// command ever saves over a change it has not seen.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "OutsideWriter.h"
#include "RecordingViews.h"
#include "TestFolder.h"
#include "commands/ListCommands.h"
#include "commands/ListStore.h"
#include "commands/OutsideChanges.h"
#include "platform/FileIo.h"

namespace {

const std::string kFirst = ListFileBytes("A,1\xE5\x85\x83\nB,2\xE5\x85\x83\n");
const std::string kOutside = ListFileBytes("A,1\xE5\x85\x83\nB,2\xE5\x85\x83\nC from Notepad,3\xE5\x85\x83\n");
const DonationList kOutsideList = {{L"A", L"1元"}, {L"B", L"2元"}, {L"C from Notepad", L"3元"}};

class OutsideChangeTest : public testing::Test {
protected:
    void SetUp() override {
        app_.listPath = folder_.File(L"donations.txt");
        app_.settings.amountUnit = L"元";
        ASSERT_TRUE(WriteInPlace(app_.listPath, kFirst));
        LoadDonationList(app_);
        ASSERT_EQ(app_.list.size(), 2u);
    }
    std::string OnDisk() const { return ReadBytes(app_.listPath); }
    std::wstring LastStatus() const { return views_.statuses.empty() ? L"" : views_.statuses.back(); }

    TestFolder folder_;
    Model app_;
    RecordingViews views_;
};

TEST_F(OutsideChangeTest, AnOutsideEditIsOneStepThatUndoTakesBackAndSaves) {
    ASSERT_TRUE(WriteInPlace(app_.listPath, kOutside));
    EXPECT_EQ(TakeInOutsideChange(app_, views_), OutsideChange::Reloaded);
    EXPECT_EQ(app_.list, kOutsideList);
    EXPECT_EQ(views_.reloads, 1);
    EXPECT_EQ(LastStatus(), L"名单文件已被外部修改，已重新载入 3 条 @");
    EXPECT_EQ(OnDisk(), kOutside);  // taking a change in writes nothing
    EXPECT_EQ(TakeInOutsideChange(app_, views_), OutsideChange::None);
    EXPECT_EQ(views_.reloads, 1);

    UndoListChange(app_, views_);
    EXPECT_EQ(app_.list.size(), 2u);
    EXPECT_EQ(OnDisk(), kFirst);
    EXPECT_EQ(ReadBytes(app_.listPath + L".bak"), kOutside);  // the backup holds what really was in the file
    EXPECT_EQ(LastStatus(), L"已撤销 · 已保存 @");
    RedoListChange(app_, views_);
    EXPECT_EQ(app_.list, kOutsideList);
    EXPECT_EQ(TakeInOutsideChange(app_, views_), OutsideChange::None);
}

// The check before a command goes by the file's length and write time while
// they stand as they were, so that a long list is not read before every
// edit; a change of the same length written later still shows.
TEST_F(OutsideChangeTest, AChangeOfTheSameLengthBeforeAnEditIsStillTakenIn) {
    AppendEntry(app_, views_, L"D", L"4");
    const std::string ours = OnDisk();
    std::string theirs = ours;
    theirs[theirs.find("D,")] = 'E';
    Sleep(50);  // file times move in ticks of the clock
    ASSERT_TRUE(WriteInPlace(app_.listPath, theirs));
    EditEntryField(app_, views_, 0, 1, L"改过的 A");
    EXPECT_EQ(app_.list[2].name, L"E");
    EXPECT_EQ(app_.list[0].name, L"A") << "an edit meant for the list as it was";
    EXPECT_EQ(OnDisk(), theirs);
}

TEST_F(OutsideChangeTest, TheProgramsOwnSavesNeverCountAsOutsideChanges) {
    for (const wchar_t* name : {L"X", L"Y", L"Z"}) {
        AppendEntry(app_, views_, name, L"5");
        EXPECT_EQ(TakeInOutsideChange(app_, views_), OutsideChange::None);
    }
    DeleteEntries(app_, views_, {0});
    UndoListChange(app_, views_);
    EXPECT_EQ(TakeInOutsideChange(app_, views_), OutsideChange::None);
    EXPECT_EQ(views_.reloads, 0);
    EXPECT_EQ(app_.listFile.reloads, 0u);
}

TEST_F(OutsideChangeTest, AnAppendOrImportAfterAnUnseenChangeGoesOntoTheNewList) {
    ASSERT_TRUE(WriteInPlace(app_.listPath, kOutside));
    EXPECT_TRUE(AppendEntry(app_, views_, L"Typed", L"9"));
    ASSERT_EQ(app_.list.size(), 4u);
    EXPECT_EQ(app_.list[2].name, L"C from Notepad");
    EXPECT_EQ(app_.list[3].name, L"Typed");
    EXPECT_EQ(LastStatus(), L"名单文件已被外部修改，已重新载入 3 条 · 已追加 1 条名单 · 已保存 @");
    DonationList onDisk;
    ReadDonationListFile(app_.listPath, L"元", onDisk);
    EXPECT_EQ(onDisk, app_.list);

    ASSERT_TRUE(WriteByRenameOver(app_.listPath, kFirst));
    AppendEntries(app_, views_, {{L"I1", L"1元"}, {L"I2", L"2元"}}, L"已批量加入 2 条");
    EXPECT_EQ(app_.list, (DonationList{{L"A", L"1元"}, {L"B", L"2元"}, {L"I1", L"1元"}, {L"I2", L"2元"}}));
    EXPECT_EQ(LastStatus(), L"名单文件已被外部修改，已重新载入 2 条 · 已批量加入 2 条 · 已保存 @");

    // Each step comes back: the import, the reload, the append, the first reload.
    UndoListChange(app_, views_);
    EXPECT_EQ(app_.list.size(), 2u);
    UndoListChange(app_, views_);
    EXPECT_EQ(app_.list.size(), 4u);
    UndoListChange(app_, views_);
    EXPECT_EQ(app_.list, kOutsideList);
    UndoListChange(app_, views_);
    EXPECT_EQ(app_.list.size(), 2u);
}

// Every command that was meant for the list the operator saw.
TEST_F(OutsideChangeTest, OtherCommandsAfterAnUnseenChangeAreNotAppliedAndSaySo) {
    AppendEntry(app_, views_, L"Mine", L"7");  // something to undo, and a backup to restore
    DeleteEntries(app_, views_, {2});
    UndoListChange(app_, views_);  // and something to redo
    const std::vector<std::pair<const char*, std::function<void()>>> commands = {
        {"edit", [&] { EditEntryField(app_, views_, 0, 1, L"Edited"); }},
        {"delete", [&] { DeleteEntries(app_, views_, {0}); }},
        {"clear", [&] { ClearList(app_, views_); }},
        {"undo", [&] { UndoListChange(app_, views_); }},
        {"redo", [&] { RedoListChange(app_, views_); }},
        {"restore", [&] { RestoreListBackup(app_, views_); }},
    };
    for (const auto& [what, command] : commands) {
        SCOPED_TRACE(what);
        const UndoHistory history = app_.undoHistory;
        const DonationList before = app_.list;
        ASSERT_TRUE(WriteInPlace(app_.listPath, kOutside));
        command();
        EXPECT_EQ(OnDisk(), kOutside);
        EXPECT_EQ(app_.list, kOutsideList);
        EXPECT_EQ(LastStatus(), L"名单文件已被外部修改，已重新载入 3 条 · 刚才的修改未执行，请在新名单上重新操作 @");
        // Back to where the operator was, for the next command.
        app_.list = before;
        app_.undoHistory = history;
        app_.listSaved = false;
        SaveDonationList(app_);  // the stamp is still the outside file's: our list goes over it knowingly
        ASSERT_TRUE(app_.listSaved);
    }
}

TEST_F(OutsideChangeTest, AChangeWhileAQuestionIsOpenCancelsTheConfirmedCommand) {
    views_.whileAsking = [&] {
        // The watcher runs inside the question's own message loop.
        WriteInPlace(app_.listPath, kOutside);
        TakeInOutsideChange(app_, views_);
    };
    ClearList(app_, views_);
    EXPECT_EQ(app_.list, kOutsideList);
    EXPECT_EQ(OnDisk(), kOutside);
    EXPECT_NE(LastStatus().find(L"刚才的修改未执行"), std::wstring::npos);

    AppendEntry(app_, views_, L"For the backup", L"1");
    views_.whileAsking = [&] { WriteInPlace(app_.listPath, kFirst); };  // noticed only after the answer
    RestoreListBackup(app_, views_);
    EXPECT_EQ(OnDisk(), kFirst);
    EXPECT_EQ(app_.list.size(), 2u);
}

TEST_F(OutsideChangeTest, ARemovedFileKeepsTheListAndIsWrittenAgainOnTheNextChange) {
    ASSERT_TRUE(DeleteFileW(app_.listPath.c_str()));
    EXPECT_EQ(TakeInOutsideChange(app_, views_), OutsideChange::Removed);
    EXPECT_EQ(app_.list.size(), 2u);
    EXPECT_EQ(LastStatus(), L"名单文件已被删除或移走，当前名单仍在程序中，下次修改时将重新写入 @");
    EXPECT_EQ(TakeInOutsideChange(app_, views_), OutsideChange::None);  // said once
    AppendEntry(app_, views_, L"New", L"1");
    EXPECT_EQ(LastStatus(), L"已追加 1 条名单 · 已保存 @");
    DonationList onDisk;
    ASSERT_EQ(ReadDonationListFile(app_.listPath, L"元", onDisk), ListReadResult::Loaded);
    EXPECT_EQ(onDisk.size(), 3u);

    // Deleted and written again by the other program: its content counts.
    ASSERT_TRUE(WriteAfterDeleting(app_.listPath, kOutside));
    EXPECT_EQ(TakeInOutsideChange(app_, views_), OutsideChange::Reloaded);
    EXPECT_EQ(app_.list, kOutsideList);

    // Removed, and a new file appears before the program looked: never saved over.
    ASSERT_TRUE(DeleteFileW(app_.listPath.c_str()));
    EXPECT_EQ(TakeInOutsideChange(app_, views_), OutsideChange::Removed);
    ASSERT_TRUE(WriteInPlace(app_.listPath, kFirst));
    EditEntryField(app_, views_, 0, 1, L"Edited");
    EXPECT_EQ(OnDisk(), kFirst);
    EXPECT_EQ(app_.list.size(), 2u);
}

// Another process truncates the file to 0 bytes (a program that empties it
// before writing, a sync tool's copy half made): no donor is lost.
TEST_F(OutsideChangeTest, AFileEmptiedByAnotherProcessKeepsTheListAndItsBackup) {
    AppendEntry(app_, views_, L"C", L"3");  // the backup now holds A and B
    std::wstring command = L"cmd.exe /c type nul > \"" + app_.listPath + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                               &startup, &process));
    WaitForSingleObject(process.hProcess, 20000);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    ASSERT_EQ(OnDisk(), "") << "the other process did not empty the file";

    EXPECT_EQ(TakeInOutsideChange(app_, views_), OutsideChange::Emptied);
    EXPECT_EQ(app_.list.size(), 3u) << "an emptied file emptied the list";
    EXPECT_EQ(LastStatus(), L"名单文件已被其他程序清空（0 字节），当前名单仍在程序中，下次修改时将重新写入 @");
    EXPECT_EQ(views_.reloads, 0);
    EXPECT_EQ(TakeInOutsideChange(app_, views_), OutsideChange::None);  // said once
    AppendEntry(app_, views_, L"D", L"4");
    DonationList onDisk;
    ASSERT_EQ(ReadDonationListFile(app_.listPath, L"元", onDisk), ListReadResult::Loaded);
    EXPECT_EQ(onDisk.size(), 4u);
    EXPECT_EQ(ReadBytes(app_.listPath + L".bak"), kFirst) << "an empty file took the place of a backup with entries";

    // A file left with its header only is a deliberate clear: one undoable reload.
    ASSERT_TRUE(WriteInPlace(app_.listPath, ListFileBytes("")));
    EXPECT_EQ(TakeInOutsideChange(app_, views_), OutsideChange::Reloaded);
    EXPECT_TRUE(app_.list.empty());
    UndoListChange(app_, views_);
    EXPECT_EQ(app_.list.size(), 4u);
}

// Bytes that are no list's text written over the file while it plays (another
// program's data, a damaged copy): never on air, never written over, the
// backup kept; what is typed meanwhile waits beside the file and joins the
// list once the operator has put a list back.
TEST_F(OutsideChangeTest, BytesThatAreNoListAreRefusedAndTheBackupAndTypedEntriesSurvive) {
    AppendEntry(app_, views_, L"C", L"3");  // the backup now holds A and B
    const std::string backup = ReadBytes(app_.listPath + L".bak");
    std::string garbage;
    for (int i = 0; i < 3000; ++i) garbage += static_cast<char>((i * 7919 + 13) % 256);
    ASSERT_TRUE(WriteInPlace(app_.listPath, garbage));

    EXPECT_EQ(TakeInOutsideChange(app_, views_), OutsideChange::Refused);
    EXPECT_EQ(app_.list.size(), 3u) << "the list on air changed";
    EXPECT_EQ(views_.reloads, 0);
    EXPECT_EQ(LastStatus(), std::wstring(kNotAListNote) + L" @");
    EXPECT_EQ(TakeInOutsideChange(app_, views_), OutsideChange::None);  // said once

    // The operator undoes and types on: the file and its backup stay as they are.
    UndoListChange(app_, views_);
    AppendEntry(app_, views_, L"D", L"4");
    EXPECT_EQ(OnDisk(), garbage);
    EXPECT_EQ(ReadBytes(app_.listPath + L".bak"), backup);
    EXPECT_EQ(ParseDonationListBytes(ReadBytes(app_.listPath + L".unsaved"), L"元").size(), 3u);

    // The backup put back: the next save takes it in with what was typed, nothing twice.
    ASSERT_TRUE(WriteInPlace(app_.listPath, backup));
    AppendEntry(app_, views_, L"E", L"5");
    const DonationList expected = {{L"A", L"1元"}, {L"B", L"2元"}, {L"D", L"4元"}, {L"E", L"5元"}};
    EXPECT_EQ(app_.list, expected);
    DonationList onDisk;
    ASSERT_EQ(ReadDonationListFile(app_.listPath, L"元", onDisk), ListReadResult::Loaded);
    EXPECT_EQ(onDisk, expected);
    EXPECT_FALSE(FileExists(app_.listPath + L".unsaved"));
}

TEST_F(OutsideChangeTest, AStartOnBytesThatAreNoListLoadsNothingAndSaysWhy) {
    const std::string garbage(2000, '\x01');
    ASSERT_TRUE(WriteInPlace(app_.listPath, garbage));
    Model started;
    started.listPath = app_.listPath;
    LoadDonationList(started);
    EXPECT_TRUE(started.list.empty());
    EXPECT_TRUE(started.listFile.unread);
    EXPECT_EQ(started.listFile.startupNote, kNotAListNote);
    AppendEntry(started, views_, L"Z", L"9");
    EXPECT_EQ(OnDisk(), garbage);
    EXPECT_EQ(ParseDonationListBytes(ReadBytes(app_.listPath + L".unsaved"), L"").size(), 1u);
}

// A backup held open by another program (no sharing) cannot be refreshed: the
// list is saved, the status line says the backup is not up to date, the
// restore question says it is older, and the next save tries again.
TEST_F(OutsideChangeTest, ABackupHeldOpenIsReportedAndRefreshedAtTheNextSave) {
    AppendEntry(app_, views_, L"C", L"3");
    const std::string backupBefore = ReadBytes(app_.listPath + L".bak");
    HANDLE held = CreateFileW((app_.listPath + L".bak").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    AppendEntry(app_, views_, L"D", L"4");
    EXPECT_TRUE(app_.listSaved);
    EXPECT_EQ(LastStatus(), L"已追加 1 条名单 · 备份文件未能更新（可能正被其他程序占用），下次保存时重试 · 已保存 @");
    CloseHandle(held);
    EXPECT_EQ(ReadBytes(app_.listPath + L".bak"), backupBefore);
    EXPECT_FALSE(FileExists(app_.listPath + L".bak.pending")) << "the pending backup was left behind";
    views_.answer = false;
    RestoreListBackup(app_, views_);
    EXPECT_EQ(views_.asked.back(), ConfirmKind::RestoreOlderBackup);

    AppendEntry(app_, views_, L"E", L"5");
    EXPECT_EQ(LastStatus(), L"已追加 1 条名单 · 已保存 @");
    EXPECT_NE(ReadBytes(app_.listPath + L".bak"), backupBefore) << "the next save did not refresh the backup";
    RestoreListBackup(app_, views_);
    EXPECT_EQ(views_.asked.back(), ConfirmKind::RestoreBackup);
}

TEST_F(OutsideChangeTest, ALockedFileIsSaidOnceNeverSavedOverAndTakenInOnceFree) {
    HANDLE lock = CreateFileW(app_.listPath.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    EXPECT_EQ(TakeInOutsideChange(app_, views_), OutsideChange::Unreadable);
    EXPECT_EQ(LastStatus(), L"名单文件暂时无法读取（可能正被其他程序占用），当前名单不变，也不会覆盖它 @");
    const size_t said = views_.statuses.size();
    EXPECT_EQ(TakeInOutsideChange(app_, views_), OutsideChange::Unreadable);
    EXPECT_EQ(views_.statuses.size(), said);

    AppendEntry(app_, views_, L"Typed while locked", L"1");
    EXPECT_FALSE(app_.listSaved);
    EXPECT_EQ(app_.list.size(), 3u);
    // The locking program saves its own version and lets go.
    DWORD written = 0;
    SetFilePointer(lock, 0, nullptr, FILE_BEGIN);
    ASSERT_TRUE(WriteFile(lock, kOutside.data(), static_cast<DWORD>(kOutside.size()), &written, nullptr));
    CloseHandle(lock);
    EXPECT_EQ(TakeInOutsideChange(app_, views_), OutsideChange::Reloaded);
    EXPECT_EQ(app_.list, kOutsideList);
    UndoListChange(app_, views_);  // what was typed meanwhile comes back and is saved
    ASSERT_EQ(app_.list.size(), 3u);
    EXPECT_EQ(app_.list[2].name, L"Typed while locked");
    EXPECT_TRUE(app_.listSaved);
}

// The last line of defence: a write that races the check still never lands.
TEST_F(OutsideChangeTest, ASaveThatMeetsAnUnseenChangeLeavesItAndSaysWhy) {
    app_.list.push_back({L"Mine", L"1元"});
    ASSERT_TRUE(WriteInPlace(app_.listPath, kOutside));
    FinishListChange(app_, views_, L"已追加 1 条名单");
    EXPECT_EQ(OnDisk(), kOutside);
    EXPECT_FALSE(app_.listSaved);
    EXPECT_EQ(LastStatus(), L"已追加 1 条名单 · 保存失败：名单文件已被其他程序修改，未覆盖它 @");
    EXPECT_FALSE(FileExists(app_.listPath + L".bak"));

    // With no change of ours waiting, nothing is lost and nothing is written.
    app_.list.pop_back();
    app_.listSaved = true;
    SaveDonationList(app_);
    EXPECT_TRUE(app_.listSaved);
    EXPECT_EQ(OnDisk(), kOutside);
}

// A look made on another thread arrives after the program saved: it is out of
// date and must not bring back what the program has just replaced.
TEST_F(OutsideChangeTest, ALookThatTheProgramsOwnSaveOvertookIsNotTakenIn) {
    ListFileRead early = ReadListFileIfChanged(app_.listPath, L"元", app_.listFile.stamp);
    EXPECT_TRUE(early.list.empty());  // unchanged: nothing parsed
    ASSERT_TRUE(WriteInPlace(app_.listPath, kOutside));
    ListFileRead outside = ReadListFileIfChanged(app_.listPath, L"元", app_.listFile.stamp);
    EXPECT_EQ(outside.list, kOutsideList);
    AppendEntry(app_, views_, L"Mine", L"1");  // takes the change in itself, then saves
    ASSERT_EQ(app_.list.size(), 4u);
    EXPECT_EQ(TakeInListFileRead(app_, views_, std::move(outside)), OutsideChange::None);
    EXPECT_EQ(app_.list.size(), 4u);
    EXPECT_EQ(TakeInListFileRead(app_, views_, std::move(early)), OutsideChange::None);
    EXPECT_EQ(app_.listFile.reloads, 1u);
}

TEST(ListFileStamp, AWriteGoesOnlyOverTheContentItWasToldAbout) {
    TestFolder folder;
    const std::wstring path = folder.File(L"donations.txt");
    const DonationList list = {{L"A", L"1元"}};
    ListFileStamp stamp = MissingFileStamp();
    ASSERT_TRUE(WriteInPlace(path, kFirst));  // appeared after we knew it missing
    EXPECT_EQ(WriteDonationListFileOver(list, path, stamp), ListWriteResult::ChangedOutside);
    EXPECT_EQ(ReadBytes(path), kFirst);

    stamp = StampOfBytes(kFirst);
    EXPECT_EQ(WriteDonationListFileOver(list, path, stamp), ListWriteResult::Saved);
    EXPECT_EQ(stamp, StampOfBytes(ReadBytes(path)));
    ASSERT_TRUE(DeleteFileW(path.c_str()));  // known to exist, now gone: written again
    EXPECT_EQ(WriteDonationListFileOver(list, path, stamp), ListWriteResult::Saved);
    EXPECT_EQ(stamp, StampOfBytes(ReadBytes(path)));

    ListFileStamp unknown;
    ASSERT_TRUE(WriteInPlace(path, kOutside));
    EXPECT_EQ(WriteDonationListFileOver(list, path, unknown), ListWriteResult::Saved);  // nothing known: the old rules
    EXPECT_NE(StampOfBytes(kFirst), StampOfBytes(kOutside));
    EXPECT_NE(StampOfBytes(""), MissingFileStamp());  // an empty file is not a missing one
}

}  // namespace
