#include "app/ProgramHost.h"

#include "app/AppState.h"
#include "app/Hotkeys.h"
#include "app/ProgramExit.h"
#include "app/SingleInstance.h"
#include "commands/ExitCommands.h"
#include "platform/EventLog.h"
#include "ui/panel/PlaybackView.h"

namespace {

class TheProgram final : public PanelHost {
public:
    bool PanelCanBeBroughtBack() override { return ::PanelCanBeBroughtBack(); }
    void ExitProgram() override { ::ExitProgram(); }

    void EndSession() override {
        SaveForSessionEnd(g_app.model);
        LogEvent(g_app.model.listSaved ? L"程序退出：Windows 会话结束（注销或关机），名单已保存"
                                       : L"程序退出：Windows 会话结束（注销或关机），名单未能写入 donations.txt");
        LeaveProgram();
    }

    bool HandleHotkey(int id) override { return ::HandleHotkey(id); }

    // A second start in our folder asks us to come forward instead of running twice.
    bool AnswerProgramMessage(UINT message, LPARAM lParam, LRESULT& answer) override {
        if (message != ShowPanelMessage()) return false;
        answer = 0;
        if (static_cast<uint64_t>(lParam) != ProgramFolderKey(g_app.model.programFolder)) return true;
        ShowControlPanel(*g_app.panel);
        answer = kShowPanelAnswer;
        return true;
    }
};

}  // namespace

PanelHost& ProgramHost() {
    static TheProgram host;
    return host;
}
