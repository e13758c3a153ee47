/*
 * These tests load and save the donation list file through the live application state, pointed at
 * a fresh folder for each test. Each test writes bytes and loads them, or sets the list and saves
 * it, then checks the entries read back or the exact bytes of the file, its ".bak" backup and its
 * ".pending" file. Reading covers separators, skipped lines, marks, line ends, invalid bytes and
 * control characters. Saving covers how the backup is made, unchanged lists, and targets that
 * refuse the write, in each case keeping the change in memory. They end with round trips of
 * awkward names and the commit step that also marks the caption stale.
 */
#include <gtest/gtest.h>

#include "FreshAppState.h"
#include "TestFolder.h"
#include "app/AppState.h"
#include "commands/ListStore.h"
#include "ui/panel/ListEditing.h"
#include "core/list/AmountText.h"

namespace {

// The three-byte mark plus the 14-byte header line make the 17 bytes checked in SavesExactBytes.
const std::string kEmptyFile = "\xEF\xBB\xBF# name,amount\n";

// Points the live list at a file in a fresh folder for the test's duration.
class ListFileTest : public testing::Test {
protected:
    void SetUp() override {
        // The state is reset before the unit and path are set, so that a reset cannot overwrite
        // them.
        StartFreshAppState();
        g_app.model.settings.amountUnit = L"元";
        g_app.model.listPath = folder_.File(L"donations.txt");
    }

    // A list saved twice, so that both the file and its backup exist.
    void SaveTwoGenerations() {
        g_app.model.list = {{L"A", L"1元"}};
        SaveDonationList(g_app.model);
        g_app.model.list.push_back({L"B", L"2元"});
        SaveDonationList(g_app.model);
        ASSERT_TRUE(g_app.model.listSaved);
        ASSERT_TRUE(FileExists(Backup()));
    }

    std::wstring Path() const { return g_app.model.listPath; }
    std::wstring Backup() const { return g_app.model.listPath + L".bak"; }
    std::wstring Pending() const { return g_app.model.listPath + L".pending"; }

    DonationList LoadBytes(const std::string& bytes) {
        // EXPECT rather than ASSERT is used because this helper returns a value; a failed write
        // still reaches the load.
        EXPECT_TRUE(WriteBytes(Path(), bytes));
        LoadDonationList(g_app.model);
        return g_app.model.list;
    }

    TestFolder folder_;
};

TEST_F(ListFileTest, ReadsCommaFullWidthCommaAndTabWithTheUnitAppended) {
    // A comma, a full-width comma and a TAB each separate name from amount, and a bare number gets
    // the unit.
    const DonationList list = LoadBytes("\xE5\xBC\xA0\xE4\xB8\x89,100\n"           // 张三,100
                                        "\xE6\x9D\x8E\xE5\x9B\x9B\xEF\xBC\x8C" "200\n"  // 李四，200
                                        "\xE7\x8E\x8B\xE4\xBA\x94\t300\n");     // 王五<TAB>300
    const DonationList expected = {{L"张三", L"100元"}, {L"李四", L"200元"}, {L"王五", L"300元"}};
    EXPECT_EQ(list, expected);
}

TEST_F(ListFileTest, SplitsAtTheFirstSeparatorOnly) {
    // Only the first separator splits the line, and the spaces and TABs around each part are
    // trimmed. " B ,\t 2，500 " therefore gives the name "B" and the amount "2，500元".
    const DonationList list = LoadBytes("A,1,000\xE5\x85\x83\n B ,\t 2\xEF\xBC\x8C" "500 \n");
    const DonationList expected = {{L"A", L"1,000元"}, {L"B", L"2，500元"}};
    EXPECT_EQ(list, expected);
}

TEST_F(ListFileTest, SkipsCommentsBlankAndIncompleteLinesSilently) {
    // Comment lines, blank lines, and lines missing a name or an amount are all dropped without a
    // message. Only "kept,5" survives.
    const DonationList list = LoadBytes("# name,amount\n"
                                        "#A,100\n"
                                        "   \n"
                                        "\n"
                                        "only a name\n"
                                        ",100\n"
                                        "nobody,\n"
                                        "  ,  \n"
                                        "kept,5\n");
    const DonationList expected = {{L"kept", L"5元"}};
    EXPECT_EQ(list, expected);
}

TEST_F(ListFileTest, ByteOrderMarksCarriageReturnsAndAMissingLastLineEndAreTolerated) {
    const DonationList lf = LoadBytes("\xEF\xBB\xBF# name,amount\nA,1\nB,2\n");
    // A mark at the start of a line or just before its end is stripped, as is a CR before the LF.
    const DonationList crlf = LoadBytes("\xEF\xBB\xBF# name,amount\r\nA,1\r\n\xEF\xBB\xBF" "B,2\xEF\xBB\xBF\r\n");
    const DonationList noEnd = LoadBytes("A,1\nB,2");
    EXPECT_EQ(crlf, lf);
    EXPECT_EQ(noEnd, lf);
    ASSERT_EQ(lf.size(), 2u);
    EXPECT_EQ(lf[1].name, L"B");
    EXPECT_EQ(lf[1].amount, L"2元");
}

TEST_F(ListFileTest, InvalidUtf8BecomesReplacementCharacters) {
    // An invalid byte becomes one U+FFFD.
    const DonationList list = LoadBytes("caf\xFF,10\n");
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].name, L"caf\uFFFD");
}

TEST_F(ListFileTest, MissingFileLeavesAnEmptyList) {
    g_app.model.list = {{L"old", L"1元"}};
    // When the file is missing, the list is emptied rather than left with its earlier entries.
    LoadDonationList(g_app.model);
    EXPECT_TRUE(g_app.model.list.empty());
}

TEST_F(ListFileTest, SavesExactBytes) {
    // Even an empty list writes the header line.
    SaveDonationList(g_app.model);
    EXPECT_TRUE(g_app.model.listSaved);
    EXPECT_EQ(ReadBytes(Path()), kEmptyFile);
    EXPECT_EQ(ReadBytes(Path()).size(), 17u);

    g_app.model.list = {{L"张三", L"1,000元"}, {L"Zhang Wei", L"5万"}};
    SaveDonationList(g_app.model);
    EXPECT_TRUE(g_app.model.listSaved);
    EXPECT_EQ(ReadBytes(Path()), kEmptyFile +
                                     "\xE5\xBC\xA0\xE4\xB8\x89,1,000\xE5\x85\x83\n"
                                     "Zhang Wei,5\xE4\xB8\x87\n");
}

TEST_F(ListFileTest, FirstSaveCreatesTheFileWithoutBackup) {
    g_app.model.list = {{L"A", L"1元"}};
    SaveDonationList(g_app.model);
    EXPECT_TRUE(g_app.model.listSaved);
    EXPECT_TRUE(FileExists(Path()));
    // With no earlier file there is nothing to back up, and the pending file is gone once the save
    // succeeds.
    EXPECT_FALSE(FileExists(Backup()));
    EXPECT_FALSE(FileExists(Pending()));
}

TEST_F(ListFileTest, ChangedSaveTurnsThePreviousFileIntoTheBackup) {
    g_app.model.list = {{L"A", L"1元"}};
    SaveDonationList(g_app.model);
    const std::string first = ReadBytes(Path());
    g_app.model.list.push_back({L"B", L"2元"});
    SaveDonationList(g_app.model);
    EXPECT_TRUE(g_app.model.listSaved);
    EXPECT_EQ(ReadBytes(Backup()), first);
    EXPECT_EQ(ReadBytes(Path()), kEmptyFile + "A,1\xE5\x85\x83\nB,2\xE5\x85\x83\n");
    EXPECT_FALSE(FileExists(Pending()));
}

TEST_F(ListFileTest, SavingAnUnchangedListWritesNothing) {
    SaveTwoGenerations();
    // A non-zero identity confirms the file was found, so the comparison below can show the file
    // was not replaced.
    const unsigned long long identity = FileIdentity(Path());
    const std::string backup = ReadBytes(Backup());
    ASSERT_NE(identity, 0u);

    // Clearing the flag forces a save. Identical content writes nothing, yet the flag is still set
    // back to true.
    g_app.model.listSaved = false;
    SaveDonationList(g_app.model);
    EXPECT_TRUE(g_app.model.listSaved);
    EXPECT_EQ(FileIdentity(Path()), identity);  // not replaced by a new file
    EXPECT_EQ(ReadBytes(Backup()), backup);
    EXPECT_FALSE(FileExists(Pending()));
}

TEST_F(ListFileTest, ReadOnlyTargetRefusesTheSaveAndTouchesNothing) {
    SaveTwoGenerations();
    const std::string target = ReadBytes(Path());
    const std::string backup = ReadBytes(Backup());
    ASSERT_TRUE(SetFileAttributesW(Path().c_str(), FILE_ATTRIBUTE_READONLY));

    g_app.model.list.push_back({L"C", L"3元"});
    // The read-only target makes the save fail, leaving the file and the backup as they were.
    SaveDonationList(g_app.model);
    EXPECT_FALSE(g_app.model.listSaved);
    EXPECT_EQ(ReadBytes(Path()), target);
    EXPECT_EQ(ReadBytes(Backup()), backup);
    EXPECT_EQ(g_app.model.list.size(), 3u);  // the change stays in memory for a retry

    SetFileAttributesW(Path().c_str(), FILE_ATTRIBUTE_NORMAL);
    SaveDonationList(g_app.model);
    EXPECT_TRUE(g_app.model.listSaved);
    // Once writable, the save succeeds and the old target becomes the backup.
    EXPECT_EQ(ReadBytes(Backup()), target);
}

TEST_F(ListFileTest, UnwritableFolderRefusesTheSaveAndTouchesNothing) {
    const std::wstring folder = LockedFolder();
    ASSERT_FALSE(folder.empty()) << "the test runner provides a folder this process cannot write";
    g_app.model.listPath = folder + L"\\donations.txt";
    // The runner's locked folder already holds a file and a backup. Both are read before loading,
    // for comparison after the failed save.
    const std::string target = ReadBytes(Path());
    const std::string backup = ReadBytes(Backup());
    ASSERT_FALSE(target.empty());

    LoadDonationList(g_app.model);
    ASSERT_EQ(g_app.model.list.size(), 1u);
    g_app.model.list.push_back({L"new", L"9元"});
    SaveDonationList(g_app.model);
    EXPECT_FALSE(g_app.model.listSaved);
    EXPECT_EQ(ReadBytes(Path()), target);
    EXPECT_EQ(ReadBytes(Backup()), backup);
    EXPECT_FALSE(FileExists(Pending()));
}

TEST_F(ListFileTest, StalePendingFileIsOverwritten) {
    g_app.model.list = {{L"A", L"1元"}};
    SaveDonationList(g_app.model);
    // 5000 bytes of leftover pending data are replaced by the real save, and the pending file is
    // removed afterwards.
    ASSERT_TRUE(WriteBytes(Pending(), std::string(5000, 'x')));
    g_app.model.list.push_back({L"B", L"2元"});
    SaveDonationList(g_app.model);
    EXPECT_TRUE(g_app.model.listSaved);
    EXPECT_EQ(ReadBytes(Path()), kEmptyFile + "A,1\xE5\x85\x83\nB,2\xE5\x85\x83\n");
    EXPECT_FALSE(FileExists(Pending()));
}

TEST_F(ListFileTest, PendingFileThatCannotBeWrittenLeavesBothFilesUntouched) {
    SaveTwoGenerations();
    const std::string target = ReadBytes(Path());
    const std::string backup = ReadBytes(Backup());
    // A folder in the pending file's place makes its creation fail.
    ASSERT_TRUE(CreateDirectoryW(Pending().c_str(), nullptr));

    g_app.model.list.push_back({L"C", L"3元"});
    SaveDonationList(g_app.model);
    EXPECT_FALSE(g_app.model.listSaved);
    EXPECT_EQ(ReadBytes(Path()), target);
    EXPECT_EQ(ReadBytes(Backup()), backup);
}

TEST_F(ListFileTest, NamesWithSeparatorsOrALeadingHashSurviveSaveAndLoad) {
    const DonationList names = {
        {L"Smith, Jones & Co", L"500元"}, {L"张三，李四", L"100元"}, {L"Tab\there", L"1元"},
        {L"#1 Fan", L"2元"},              {L"\"Quoted\", Ltd", L"3元"}, {L"\"#tag\"", L"4元"},
        {L"\"Bob\"", L"5元"},             {L"\"half", L"6元"},       {L"plain", L"1,000元"},
    };
    g_app.model.list = names;
    SaveDonationList(g_app.model);
    ASSERT_TRUE(g_app.model.listSaved);
    LoadDonationList(g_app.model);
    DonationList stored = names;
    // A TAB in a name is stored as a space, so the round trip is expected to give "Tab here".
    stored.Change(2, [&](DonationEntry& e) { e.name = L"Tab here"; });  // no stored text holds a control character: a TAB reads back as a space
    EXPECT_EQ(g_app.model.list, stored);

    // Names that the plain format can hold are written plain, quotes and all.
    const std::string bytes = ReadBytes(Path());
    // Names without a separator or a leading "#", such as "Bob" with its quotes or "half", are
    // written plain. Names with a comma or a leading "#" are wrapped in quotes, with any inner
    // quote doubled.
    EXPECT_NE(bytes.find("\n\"Bob\",5"), std::string::npos);
    EXPECT_NE(bytes.find("\n\"half,6"), std::string::npos);
    EXPECT_NE(bytes.find("\nplain,1,000"), std::string::npos);
    EXPECT_NE(bytes.find("\n\"Smith, Jones & Co\",500"), std::string::npos);
    EXPECT_NE(bytes.find("\n\"#1 Fan\",2"), std::string::npos);
    EXPECT_NE(bytes.find("\n\"\"\"Quoted\"\", Ltd\",3"), std::string::npos);
}

TEST_F(ListFileTest, QuotesReadPlainWhereTheyAreNotNeeded) {
    // A hand-written file with quotes around an ordinary name keeps them, as
    // it always has; a quote without a closing one is an ordinary character.
    const DonationList list = LoadBytes("\"Bob\",1\n\"open,2\n\"a,b\" ,3\n");
    const DonationList expected = {{L"\"Bob\"", L"1元"}, {L"\"open", L"2元"}, {L"a,b", L"3元"}};
    EXPECT_EQ(list, expected);
}

TEST_F(ListFileTest, LineBreaksInsideAFieldCannotSplitAnEntry) {
    // A line break in a name is saved in a form that reads back as a space, so the entry stays on
    // one line.
    g_app.model.list = {{L"two\nlines", L"1元"}};
    SaveDonationList(g_app.model);
    LoadDonationList(g_app.model);
    ASSERT_EQ(g_app.model.list.size(), 1u);
    EXPECT_EQ(g_app.model.list[0].name, L"two lines");
}

// A file of random bytes reads without complaint, and what is stored from it
// holds no control character: its first save writes none into the file.
TEST_F(ListFileTest, ControlCharactersBecomeSpacesAndNeverReachTheFile) {
    // A few stray control bytes in a list (a NUL, or more of them, make it no list at all).
    std::string noise("\xEF\xBB\xBF# name,amount\nA\x01" "B,1\x02" "2\n");
    for (int i = 0; i < 200; ++i) noise += "N" + std::to_string(i) + ",10\n";
    ASSERT_TRUE(WriteBytes(Path(), noise));
    LoadDonationList(g_app.model);
    ASSERT_FALSE(g_app.model.list.empty());
    EXPECT_EQ(g_app.model.list[0].name, L"A B");
    EXPECT_EQ(g_app.model.list[0].amount, L"1 2元");
    g_app.model.list.push_back({L"x", L"1元"});  // a change, so that the file is written
    SaveDonationList(g_app.model);
    ASSERT_TRUE(g_app.model.listSaved);
    // Every byte on disk is 0x20 or above, which includes all the multi-byte UTF-8 bytes, or else
    // an LF.
    for (unsigned char byte : ReadBytes(Path())) {
        ASSERT_TRUE(byte >= 0x20 || byte == '\n') << "control byte " << static_cast<int>(byte) << " written";
    }
    // The explicit length of 8 keeps the embedded NUL in the string. Each control character
    // becomes a space and the ends are trimmed, so "\x1f a\0b\x07\r\n" becomes "a b".
    EXPECT_EQ(StoredText(std::wstring(L"\x1f a\0b\x7\r\n", 8)), L"a b");
}

TEST_F(ListFileTest, CommitSavesAndMarksTheCaptionStale) {
    g_app.model.list = {{L"A", L"1元"}};
    g_app.caption->layoutDirty = false;
    g_app.caption->stripDirty = false;
    // A commit saves the list and marks both the caption's layout and its strip as needing a
    // redraw.
    CommitListChange(*g_app.panel, L"已追加 1 条名单");
    EXPECT_TRUE(g_app.model.listSaved);
    EXPECT_TRUE(g_app.caption->layoutDirty);
    EXPECT_TRUE(g_app.caption->stripDirty);
    // The status is the action's text followed by whether the save succeeded.
    EXPECT_EQ(ListChangeStatus(L"已追加 1 条名单", true), L"已追加 1 条名单 · 已保存");
    EXPECT_EQ(ListChangeStatus(L"已撤销", false), L"已撤销 · 保存失败，可重试");

    // With the file read-only, the commit reports the save as failed but keeps the new entry in
    // the list.
    ASSERT_TRUE(SetFileAttributesW(Path().c_str(), FILE_ATTRIBUTE_READONLY));
    g_app.model.list.push_back({L"B", L"2元"});
    CommitListChange(*g_app.panel, L"已追加 1 条名单");
    EXPECT_FALSE(g_app.model.listSaved);
    EXPECT_EQ(g_app.model.list.size(), 2u);
}

}  // namespace
