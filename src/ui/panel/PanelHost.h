// What the panel needs from the program that assembled it, and nothing
// more: the program implements it, so the panel never reaches up into the
// program's own code.
#pragma once

#include <windows.h>

struct PanelHost {
    // True when something besides the panel can bring it back (the tray
    // icon or a global hotkey), so that closing it may only hide it.
    virtual bool CanBringPanelBack() = 0;
    // The operator's way out: the list is saved first or the operator chooses.
    virtual void RequestExit() = 0;
    // Windows is logging off or shutting down: saved without a question, then out.
    virtual void EndSession() = 0;
    // "演出前检查": the program measures the rig and shows the report.
    virtual void RunPreShowCheck() = 0;
    // WM_HOTKEY: runs the hotkey's effect; false for an id that is not ours.
    virtual bool OnHotkey(int id) = 0;
    // A message the program registered for itself (a second start asking the
    // panel to come forward): true with its answer when it was one.
    virtual bool AnswerProgramMessage(UINT message, LPARAM lParam, LRESULT& answer) = 0;
    virtual ~PanelHost() = default;
};
