/*
 * Lets the panel call up into the program through the PanelHost interface. Each override hands its
 * work to a program-level function that takes the shared AppState, which the host only references
 * and which must outlive it. The end of a Windows session and a second start's request are handled
 * here.
 */
#include "app/ProgramHost.h"

#include "app/AppState.h"
#include "app/Hotkeys.h"
#include "app/PreShowCheck.h"
#include "app/ProgramExit.h"
#include "app/SingleInstance.h"
#include "commands/ExitCommands.h"
#include "platform/EventLog.h"
#include "ui/panel/ListEditing.h"
#include "ui/panel/PlaybackView.h"

namespace {

class TheProgram final : public PanelHost {
public:
    explicit TheProgram(AppState& hosting) : program(hosting) {}

    bool CanBringPanelBack() override { return ::PanelCanBeBroughtBack(program); }
    void RequestExit() override { ::ExitProgram(program); }

    void EndSession() override {
        // No question can be asked now: a donor typed in full is added rather than lost.
        const TypedEntry typed = TypedButNotAdded(*program.panel);
        // Only an entry with both a name and an amount is appended; a half-typed entry is not
        // added.
        if (!typed.name.empty() && !typed.amount.empty()) {
            AppendEntry(*program.panel);
            LogEvent(L"Windows 会话结束：输入框中未加入的一条捐款已加入名单");
        }
        SaveForSessionEnd(program.model);
        LogEvent(program.model.listSaved ? L"程序退出：Windows 会话结束（注销或关机），名单已保存"
                                         : L"程序退出：Windows 会话结束（注销或关机），名单未能写入 donations.txt");
        LeaveProgram(program);
    }

    bool OnHotkey(int id) override { return ::HandleHotkey(program, id); }
    void RunPreShowCheck() override { ::RunPreShowCheck(program); }

    // A second start in our folder asks us to come forward instead of running twice.
    bool AnswerProgramMessage(UINT message, LPARAM lParam, LRESULT& answer) override {
        if (message != ShowPanelMessage()) return false;
        answer = 0;
        // Panels of every folder get this message; a panel of another folder answers 0 but still
        // reports it handled, so the asking start's search goes on until some panel answers
        // kShowPanelAnswer.
        if (static_cast<uint64_t>(lParam) != ProgramFolderKey(program.model.programFolder)) return true;
        ShowControlPanel(*program.panel);
        answer = kShowPanelAnswer;
        return true;
    }

private:
    AppState& program;
};

}  // namespace

std::unique_ptr<PanelHost> MakeProgramHost(AppState& program) { return std::make_unique<TheProgram>(program); }
