#include "app/ProgramExit.h"

#include "app/AppState.h"
#include "platform/DisplayAwake.h"
#include "platform/SystemTimer.h"
#include "platform/EventLog.h"
#include "app/ListFileWatch.h"
#include "ui/caption/Caption.h"
#include "commands/ExitCommands.h"
#include "ui/panel/ControlPanel.h"
#include "commands/ListStore.h"
#include "commands/SettingsCommands.h"
#include "app/Hotkeys.h"
#include "app/ExitQuestion.h"
#include "app/ProgramViews.h"
#include "ui/panel/ListEditing.h"
#include "ui/panel/PlaybackView.h"

bool PanelCanBeBroughtBack(AppState& program) { return program.panel->notifyIcon.cbSize != 0 || program.registeredHotkeyCount > 0; }

namespace {

// A donor typed into the add boxes is never dropped unasked: added, left out,
// or the program stays. False when it stays (also when the addition was
// refused, a name or an amount missing: the panel shows which).
bool SettleTypedEntry(AppState& program) {
    const TypedEntry typed = TypedButNotAdded(*program.panel);
    if (typed.empty()) return true;
    ShowControlPanel(*program.panel);
    switch (AskAboutTypedEntry(program.panel->window, typed.name, typed.amount)) {
        case TypedEntryChoice::Add:
            AppendEntry(*program.panel);
            return TypedButNotAdded(*program.panel).empty();
        case TypedEntryChoice::Discard:
            LogEvent(L"退出时操作员选择不加入输入框中未加入的一条捐款");
            return true;
        case TypedEntryChoice::StayOpen: return false;
    }
    return false;
}

}  // namespace

void ExitProgram(AppState& program) {
    // Nothing is torn down before the list is safe or the operator has chosen.
    if (!SettleTypedEntry(program)) return;
    if (!SaveBeforeExit(program.model, *program.views)) return;
    LogEvent(program.model.listSaved ? L"程序退出：操作员选择“退出程序”，名单已保存"
                             : L"程序退出：操作员选择“退出程序”，名单未能保存（操作员确认仍要退出）");
    LeaveProgram(program);
}

void LeaveProgram(AppState& program) {
    program.model.exiting = true;
    program.listWatch->Stop();
    program.displayAwake->Release();  // the power plan rules again
    program.timerResolution->Follow(false);
    if (program.panel->window) UnregisterHotkeys(program.panel->window);
    program.registeredHotkeyCount = 0;
    if (program.panel->notifyIcon.cbSize != 0) Shell_NotifyIconW(NIM_DELETE, &program.panel->notifyIcon);
    RecordPanelPlace(*program.panel);  // the next start opens the panel there
    SaveSettings(program.model);
    SaveDonationList(program.model);
    program.model.listSaver.reset();  // its worker ends here, idle after the save above
    if (program.caption->window) DestroyWindow(program.caption->window);
    if (program.panel->window) DestroyWindow(program.panel->window);
}
