// The exit's save and question on a record of its own, without a window:
// what the operator is asked, in which turn, and what reaches the disk.
#include <gtest/gtest.h>

#include "RecordingViews.h"
#include "TestFolder.h"
#include "model/Model.h"
#include "commands/ExitCommands.h"
#include "commands/ListStore.h"
#include "core/list/ListFile.h"

namespace {

// Each test starts from a list file holding one saved entry, with the list and settings paths
// inside a temporary folder.
class ExitCommandsTest : public testing::Test {
protected:
    void SetUp() override {
        app_.settings.amountUnit = L"元";
        app_.listPath = folder_.File(L"donations.txt");
        app_.settingsPath = folder_.File(L"settings.ini");
        app_.list = {{L"张三", L"100元"}};
        SaveDonationList(app_);
        ASSERT_TRUE(app_.listSaved);
    }
    // Clears any read-only flag ChangeUnsaved set, leaving the file writable again.
    void TearDown() override { SetFileAttributesW(app_.listPath.c_str(), FILE_ATTRIBUTE_NORMAL); }

    // A change the list file could not take: it has become read-only.
    void ChangeUnsaved() {
        // With the file read-only the next write fails, so the added entry stays unsaved.
        ASSERT_TRUE(SetFileAttributesW(app_.listPath.c_str(), FILE_ATTRIBUTE_READONLY));
        app_.list.push_back({L"李四", L"200元"});
        app_.listSaved = false;
    }

    TestFolder folder_;
    Model app_;
    RecordingViews views_;
};

// The entry added here is unsaved, yet the file is writable: the exit's save succeeds, asks
// nothing, and the file then holds both entries.
TEST_F(ExitCommandsTest, ASavedListLeavesWithoutAQuestion) {
    app_.list.push_back({L"李四", L"200元"});
    app_.listSaved = false;
    EXPECT_TRUE(SaveBeforeExit(app_, views_));
    EXPECT_TRUE(views_.exitQuestions.empty());
    DonationList onDisk;
    ASSERT_EQ(ReadDonationListFile(app_.listPath, L"元", onDisk), ListReadResult::Loaded);
    EXPECT_EQ(onDisk.size(), 2u);
}

// Choices are used one per question: the retry fails on the read-only file, the copy is cancelled
// by the empty save path, and staying returns false after three questions.
TEST_F(ExitCommandsTest, EveryFailedTryAsksAgainUntilTheOperatorStays) {
    ChangeUnsaved();
    views_.exitChoices = {ExitChoice::RetrySave, ExitChoice::SaveElsewhere, ExitChoice::StayOpen};
    views_.savePath.clear();  // the save dialog is cancelled
    EXPECT_FALSE(SaveBeforeExit(app_, views_));
    ASSERT_EQ(views_.exitQuestions.size(), 3u);
    EXPECT_EQ(views_.exitQuestions[0].find(L"名单尚未保存"), std::wstring::npos);  // the dialog's heading says it
    EXPECT_EQ(app_.list.size(), 2u) << "staying keeps the list as it was";
}

// A path inside a folder that does not exist makes the copy fail, so a second question names it;
// ExitAnyway then returns true.
TEST_F(ExitCommandsTest, ACopyThatCannotBeWrittenSaysWhereAndAsksAgain) {
    ChangeUnsaved();
    views_.savePath = folder_.File(L"no-such-folder\\copy.txt");
    views_.exitChoices = {ExitChoice::SaveElsewhere, ExitChoice::ExitAnyway};
    EXPECT_TRUE(SaveBeforeExit(app_, views_));
    ASSERT_EQ(views_.exitQuestions.size(), 2u);
    EXPECT_NE(views_.exitQuestions[1].find(L"另存到 " + views_.savePath + L" 也未成功"), std::wstring::npos)
        << views_.exitQuestions[1];
}

// One successful copy ends the exit with no further choice.
TEST_F(ExitCommandsTest, ACopyElsewhereLeavesWithTheWholeList) {
    ChangeUnsaved();
    views_.savePath = folder_.File(L"copy.txt");
    views_.exitChoices = {ExitChoice::SaveElsewhere};
    EXPECT_TRUE(SaveBeforeExit(app_, views_));
    DonationList copy;
    ASSERT_EQ(ReadDonationListFile(views_.savePath, L"元", copy), ListReadResult::Loaded);
    EXPECT_EQ(copy, app_.list);
}

// A folder at the settings path makes the settings save fail, which the question mentions; the
// folder is removed afterwards.
TEST_F(ExitCommandsTest, TheQuestionAlsoSaysWhenTheSettingsFailed) {
    ChangeUnsaved();
    ASSERT_TRUE(CreateDirectoryW(app_.settingsPath.c_str(), nullptr));  // a folder where the file should be
    views_.exitChoices = {ExitChoice::ExitAnyway};
    EXPECT_TRUE(SaveBeforeExit(app_, views_));
    ASSERT_EQ(views_.exitQuestions.size(), 1u);
    EXPECT_NE(views_.exitQuestions[0].find(L"设置也未能保存"), std::wstring::npos);
    RemoveDirectoryW(app_.settingsPath.c_str());
}

}  // namespace
