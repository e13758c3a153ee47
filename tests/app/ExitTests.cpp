// Leaving with a list that is not saved: the question and each of its
// answers, answered from a second thread as the operator would; Windows
// ending the session, where nothing can be asked.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <atomic>
#include <functional>

#include "CommonDialogs.h"
#include "ProgramWindowsTest.h"
#include "commands/ExitCommands.h"
#include "app/ExitQuestion.h"
#include "app/MessageLoop.h"
#include "app/ProgramExit.h"
#include "ui/panel/PlaybackView.h"
#include "commands/ListStore.h"
#include "ui/panel/ListEditing.h"
#include "ui/panel/PanelIds.h"
#include "platform/WindowText.h"
#include "app/Hotkeys.h"
#include "commands/SettingsCommands.h"

namespace {

// Answers the exit question with `button` after running `before` (on the
// helper thread, while the question is up); collects every text it shows.
struct ExitAnswer {
    // The button id is later posted to the question with TDM_CLICK_BUTTON. The callback `first`
    // runs on the helper thread after the question's text is collected and before the click; the
    // retry test clears the file's read-only attribute there, so the retry finds a writable file.
    explicit ExitAnswer(int pressed, std::function<void()> first = nullptr) : button(pressed), before(std::move(first)) {}
    int button;
    std::function<void()> before;
    // WithExitAnswer sets this once the action has returned, so the helper stops polling when no
    // question was ever shown, as in the settings-only test. It is atomic because one thread
    // writes it and another reads it.
    std::atomic<bool> actionReturned{false};
    // The helper returns after its first click, so this ends as 0 or 1.
    int timesAsked = 0;
    // Holds the text of every child window of the question, each followed by a newline, for the
    // tests to search with find.
    std::wstring text;
};

// This is an EnumChildWindows callback: LPARAM carries the std::wstring to append to, and
// returning TRUE keeps the enumeration going over the remaining children. A child's text longer
// than 1023 characters is cut to fit the buffer.
BOOL CALLBACK CollectText(HWND child, LPARAM data) {
    wchar_t text[1024] = {};
    GetWindowTextW(child, text, 1024);
    *reinterpret_cast<std::wstring*>(data) += std::wstring(text) + L"\n";
    return TRUE;
}

// Polls every 25 ms, up to 400 times (about 10 s), for a visible dialog of class #32770 with the
// exit question's title. It answers at most one question and then returns, so a second question in
// the same exit would stay unanswered.
DWORD WINAPI AnswerExitQuestion(void* data) {
    auto* answer = static_cast<ExitAnswer*>(data);
    for (int i = 0; i < 400 && !answer->actionReturned; ++i) {
        HWND question = FindWindowW(L"#32770", kExitQuestionTitle);
        // A window found but not yet visible is passed over until it shows.
        if (question && IsWindowVisible(question)) {
            EnumChildWindows(question, CollectText, reinterpret_cast<LPARAM>(&answer->text));
            ++answer->timesAsked;
            if (answer->before) answer->before();
            // Posting returns at once, so the helper thread never waits on the window thread that
            // is running the question.
            PostMessageW(question, TDM_CLICK_BUTTON, static_cast<WPARAM>(answer->button), 0);
            return 0;
        }
        Sleep(25);
    }
    return 0;
}

// The helper is started before the action because Exit does not return until the question is
// answered. The action itself runs on the calling thread, which owns the windows.
template <typename Action>
void WithExitAnswer(ExitAnswer& answer, Action action) {
    HANDLE thread = CreateThread(nullptr, 0, AnswerExitQuestion, &answer, 0, nullptr);
    action();
    // Ends the helper's polling early if no question appeared during the action.
    answer.actionReturned = true;
    // The 10 s wait matches the helper's own polling limit of 400 × 25 ms.
    WaitForSingleObject(thread, 10000);
    CloseHandle(thread);
}

// Every test starts with one entry saved to the list file and the hotkeys registered. saved_ keeps
// the file's bytes, so a test can check that an exit which should write nothing left the file as
// it was.
class ExitTest : public ProgramWindowsTest {
protected:
    void SetUp() override {
        ProgramWindowsTest::SetUp();
        g_app.model.list = {{L"张三", L"100元"}};
        SaveDonationList(g_app.model);
        saved_ = ReadBytes(g_app.model.listPath);
        RegisterHotkeys(g_app);
    }
    void TearDown() override {
        // Undoes any read-only attribute a test set on the list file.
        SetFileAttributesW(g_app.model.listPath.c_str(), FILE_ATTRIBUTE_NORMAL);
        // After an exit the panel window is null, so unregistering is done only while the panel
        // still exists.
        if (g_app.panel->window) UnregisterHotkeys(g_app.panel->window);
        ProgramWindowsTest::TearDown();
    }

    // A change whose save fails: the list file has become read-only.
    void AppendUnsaved() {
        // With the file read-only, the save inside CommitListChange fails and listSaved stays
        // false, which is what makes an exit ask.
        ASSERT_TRUE(SetFileAttributesW(g_app.model.listPath.c_str(), FILE_ATTRIBUTE_READONLY));
        g_app.model.list.push_back({L"李四", L"200元"});
        CommitListChange(*g_app.panel, L"已追加 1 条名单");
        ASSERT_FALSE(g_app.model.listSaved);
    }

    // SendMessageW does not return until the exit command is handled, including any question it
    // shows.
    void Exit() { SendMessageW(g_app.panel->window, WM_COMMAND, MAKEWPARAM(kIdTrayExit, 0), 0); }

    // All three must hold: the exiting flag set, and both the panel and the caption window gone.
    bool Exited() const { return g_app.model.exiting && !g_app.panel->window && !g_app.caption->window; }

    std::string saved_;
};

TEST_F(ExitTest, AnUnsavedListAsksAndExitAnywayLeaves) {
    AppendUnsaved();
    ExitAnswer answer(kExitAnywayButton);
    WithExitAnswer(answer, [&] { Exit(); });
    EXPECT_EQ(answer.timesAsked, 1);
    EXPECT_NE(answer.text.find(L"名单尚未保存"), std::wstring::npos) << answer.text;
    EXPECT_NE(answer.text.find(L"仍然退出"), std::wstring::npos);
    EXPECT_TRUE(Exited());
    // Exit anyway writes nothing: the file still holds the one-entry list saved in SetUp.
    EXPECT_EQ(ReadBytes(g_app.model.listPath), saved_);
    EXPECT_EQ(RunMessageLoop(g_app), 0);  // the quit message was posted
}

// A donor typed into the add boxes but not added is never dropped unasked.
TEST_F(ExitTest, ATypedDonorIsAddedLeftOutOrKeptAsTheOperatorAnswers) {
    // Fills the panel's name and amount boxes as if typed, without pressing Add.
    const auto type = [](const wchar_t* name, const wchar_t* amount) {
        SetWindowTextW(GetDlgItem(g_app.panel->window, kIdNameBox), name);
        SetWindowTextW(GetDlgItem(g_app.panel->window, kIdAmountBox), amount);
    };
    // Cancel: everything stays, the typed text too.
    type(L"王五", L"300");
    ExitAnswer stay(IDCANCEL);
    WithExitAnswer(stay, [&] { Exit(); });
    EXPECT_EQ(stay.timesAsked, 1);
    // The question names the typed donor.
    EXPECT_NE(stay.text.find(L"王五"), std::wstring::npos) << stay.text;
    EXPECT_FALSE(Exited());
    // Cancel leaves the typed name in its box.
    EXPECT_EQ(WindowText(GetDlgItem(g_app.panel->window, kIdNameBox)), L"王五");

    // An amount missing: adding is refused and the program stays, the name box kept.
    type(L"赵六", L"");
    ExitAnswer incomplete(kTypedAddButton);
    WithExitAnswer(incomplete, [&] { Exit(); });
    EXPECT_FALSE(Exited());
    // With the amount empty the add is refused, so the list keeps its single entry.
    EXPECT_EQ(g_app.model.list.size(), 1u);

    // Added: it is in the saved list, and the program leaves.
    type(L"王五", L"300");
    ExitAnswer add(kTypedAddButton);
    WithExitAnswer(add, [&] { Exit(); });
    EXPECT_TRUE(Exited());
    // The file is read back with the unit 元, the unit SetUp's entry carries.
    DonationList onDisk;
    ReadDonationListFile(g_app.model.listPath, L"元", onDisk);
    ASSERT_EQ(onDisk.size(), 2u);
    EXPECT_EQ(onDisk[1].name, L"王五");
    // The amount typed as 300 is stored with the unit appended.
    EXPECT_EQ(onDisk[1].amount, L"300元");
}

TEST_F(ExitTest, ATypedDonorLeftOutOnPurposeIsNotAdded) {
    SetWindowTextW(GetDlgItem(g_app.panel->window, kIdNameBox), L"王五");
    ExitAnswer discard(kTypedDiscardButton);
    WithExitAnswer(discard, [&] { Exit(); });
    EXPECT_TRUE(Exited());
    // Discarding the typed donor leaves the file byte-for-byte as saved in SetUp.
    EXPECT_EQ(ReadBytes(g_app.model.listPath), saved_);
}

TEST_F(ExitTest, TryAgainOnceTheFileIsWritableSavesAndLeaves) {
    AppendUnsaved();
    const std::wstring path = g_app.model.listPath;
    // The lambda copies the path. It runs on the helper thread while the question is up, so the
    // retry that follows finds the file writable and one question suffices.
    ExitAnswer answer(kExitRetryButton, [path] { SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL); });
    WithExitAnswer(answer, [&] { Exit(); });
    EXPECT_EQ(answer.timesAsked, 1);
    EXPECT_TRUE(Exited());
    DonationList onDisk;
    ReadDonationListFile(path, L"元", onDisk);
    EXPECT_EQ(onDisk.size(), 2u);
}

TEST_F(ExitTest, CancelKeepsEverythingRunning) {
    AppendUnsaved();
    HWND panel = g_app.panel->window;
    HWND caption = g_app.caption->window;
    // The hotkey count is recorded so the test can check that Cancel left every registration in
    // place.
    const int hotkeys = g_app.registeredHotkeyCount;
    ASSERT_GT(hotkeys, 0);
    ExitAnswer answer(IDCANCEL);
    WithExitAnswer(answer, [&] { Exit(); });
    EXPECT_EQ(answer.timesAsked, 1);
    EXPECT_FALSE(g_app.model.exiting);
    EXPECT_EQ(g_app.panel->window, panel);
    EXPECT_EQ(g_app.caption->window, caption);
    EXPECT_TRUE(IsWindow(panel));
    EXPECT_EQ(g_app.registeredHotkeyCount, hotkeys);
    EXPECT_FALSE(RegisterHotKey(nullptr, 77, MOD_CONTROL | MOD_ALT, 'P'));  // still ours
    SendMessageW(panel, WM_HOTKEY, 4, 0);  // and it still plays the caption
    // Hotkey 4 toggles playback; from the paused start it now plays, so the panel still handles
    // hotkeys.
    EXPECT_FALSE(g_app.model.paused);
    EXPECT_EQ(g_app.model.list.size(), 2u);
    // Cancel posts no quit message.
    EXPECT_FALSE(TakeQuitMessage());
}

TEST_F(ExitTest, SaveElsewhereWritesAListTheReaderReadsBack) {
    AppendUnsaved();
    const std::wstring copy = folder_.File(L"copy.txt");
    ExitAnswer answer(kExitSaveElsewhereButton);
    DialogAnswer save{1136, {{1148, copy}}, IDOK};  // the save dialog's type list and name box
    // AnswerNextDialog wraps Exit, so the save dialog that opens after the question is answered
    // also gets its answer. A failing ASSERT inside the lambda returns only from the lambda.
    WithExitAnswer(answer, [&] { ASSERT_TRUE(AnswerNextDialog(save, [&] { Exit(); })); });
    EXPECT_TRUE(Exited());
    DonationList back;
    ASSERT_EQ(ReadDonationListFile(copy, L"元", back), ListReadResult::Loaded);
    EXPECT_EQ(back, (DonationList{{L"张三", L"100元"}, {L"李四", L"200元"}}));
    // Saving elsewhere leaves the list's own file untouched.
    EXPECT_EQ(ReadBytes(g_app.model.listPath), saved_);
}

// Only the settings file is read-only here and the list is saved, so the exit goes ahead without a
// question: timesAsked stays 0.
TEST_F(ExitTest, ASettingsFileThatCannotBeSavedAloneAsksNothing) {
    SaveSettings(g_app.model);
    ASSERT_TRUE(SetFileAttributesW(g_app.model.settingsPath.c_str(), FILE_ATTRIBUTE_READONLY));
    ExitAnswer answer(IDCANCEL);
    WithExitAnswer(answer, [&] { Exit(); });
    // The attribute is restored before the checks, so a failing check cannot leave the file
    // read-only.
    SetFileAttributesW(g_app.model.settingsPath.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(answer.timesAsked, 0);
    EXPECT_TRUE(Exited());
}

// UnsavedListQuestion's text starts with the given reason followed by 。. With false as the second
// argument it adds that the settings also failed to save; with true it says nothing about
// settings.
TEST(ExitQuestionText, SaysWhyAndMentionsSettingsOnlyWhenThoseFailedToo) {
    const std::wstring both = UnsavedListQuestion(L"名单文件无法写入", false);
    EXPECT_EQ(both.rfind(L"名单文件无法写入。", 0), 0u);
    EXPECT_EQ(both.find(L"名单尚未保存"), std::wstring::npos) << "the heading is said again in the text";
    EXPECT_NE(both.find(L"设置也未能保存"), std::wstring::npos);
    EXPECT_EQ(UnsavedListQuestion(L"名单文件无法写入", true).find(L"设置"), std::wstring::npos);
}

// --- Windows ending the session ----------------------------------------

class SessionEndTest : public ExitTest {
protected:
    // WM_QUERYENDSESSION must return nonzero, which agrees to the end of the session without
    // asking anything. WM_ENDSESSION with TRUE then performs the exit.
    void EndSession() {
        EXPECT_TRUE(SendMessageW(g_app.panel->window, WM_QUERYENDSESSION, 0, 0));
        SendMessageW(g_app.panel->window, WM_ENDSESSION, TRUE, 0);
    }
};

TEST_F(SessionEndTest, BothFilesAreSavedAndTheProgramEnds) {
    g_app.model.list.push_back({L"王五", L"300元"});
    // The list is marked changed by hand, with no save tried, so only the session end writes it.
    g_app.model.listSaved = false;  // changed, not yet saved
    // The changed font size must reach the settings file, checked below as UTF-16 bytes.
    g_app.model.settings.fontSize = 61;
    // A donor typed in full but not added: no question can be asked, so it is added.
    SetWindowTextW(GetDlgItem(g_app.panel->window, kIdNameBox), L"赵六");
    SetWindowTextW(GetDlgItem(g_app.panel->window, kIdAmountBox), L"400");
    EndSession();
    EXPECT_TRUE(Exited());
    DonationList onDisk;
    ReadDonationListFile(g_app.model.listPath, L"元", onDisk);
    ASSERT_EQ(onDisk.size(), 3u);
    EXPECT_EQ(onDisk[2].name, L"赵六");
    EXPECT_NE(ReadBytes(g_app.model.settingsPath).find(std::string("f\0o\0n\0t\0S\0i\0z\0e\0=\0" "6\0" "1\0", 22)),
              std::string::npos);
    // When the list file itself can be written, no fallback file beside it is made.
    EXPECT_FALSE(FileExists(SessionFallbackBeside(g_app.model.listPath)));
}

TEST_F(SessionEndTest, AListThatCannotBeSavedGoesBesideItAndTheNextStartSaysWhere) {
    // The list file is read-only, so the session end writes the full list to the fallback path
    // beside it instead.
    AppendUnsaved();
    EndSession();
    EXPECT_TRUE(Exited());
    const std::wstring fallback = SessionFallbackBeside(g_app.model.listPath);
    DonationList kept;
    ASSERT_EQ(ReadDonationListFile(fallback, L"元", kept), ListReadResult::Loaded);
    EXPECT_EQ(kept.size(), 2u);
    // The read-only original keeps SetUp's bytes.
    EXPECT_EQ(ReadBytes(g_app.model.listPath), saved_);
    const std::wstring note = L"上次 Windows 关机时名单未能保存到名单文件，完整名单已另存在 " + fallback;
    // The note is built from the list path and names the fallback file.
    EXPECT_EQ(SessionFallbackNote(g_app.model.listPath), note);

    // The next start says so in the status line.
    TakeQuitMessage();
    g_app.model.exiting = false;
    CreateMainWindows();
    // The status line begins with the note; other text may follow it.
    EXPECT_EQ(g_app.panel->statusText.substr(0, note.size()), note);
}

TEST_F(SessionEndTest, AFolderThatCannotBeWrittenSendsTheListToLocalAppData) {
    // With the list's folder unwritable, the file beside the list cannot be written either, so the
    // list goes to the file under LocalAppData.
    const std::wstring locked = LockedFolder();
    ASSERT_FALSE(locked.empty());
    g_app.model.listPath = locked + L"\\donations.txt";
    g_app.model.list.push_back({L"锁定", L"9元"});
    g_app.model.listSaved = false;  // changed, not yet saved
    const std::wstring appData = SessionFallbackInAppData();
    ASSERT_FALSE(appData.empty());
    // Removes any leftover from an earlier run, so only this session end's file is read.
    DeleteFileW(appData.c_str());
    EndSession();
    DonationList kept;
    ASSERT_EQ(ReadDonationListFile(appData, L"元", kept), ListReadResult::Loaded);
    EXPECT_EQ(kept.back().name, L"锁定");
    EXPECT_NE(SessionFallbackNote(g_app.model.listPath).find(appData), std::wstring::npos);
    DeleteFileW(appData.c_str());  // no later start may see it
    // With the LocalAppData file gone, no note is given.
    EXPECT_TRUE(SessionFallbackNote(g_app.model.listPath).empty());
}

}  // namespace
