/*
 * Turns what the commands report into window work. List changes refresh the donation table and
 * re-lay and repaint the caption. Settings changes go through Redo to the parts each kind touches,
 * then to the panel's indicators. Playback changes update the panel and set the display-awake and
 * timer-resolution requests, and questions become message boxes owned by the panel window. Beyond
 * its AppState reference, the object keeps only the flag for the one-time display-awake warning.
 */
#include "app/ProgramViews.h"

#include <windows.h>

#include "app/AppState.h"
#include "app/ExitQuestion.h"
#include "app/ProgramExit.h"
#include "platform/DisplayAwake.h"
#include "platform/SystemTimer.h"
#include "ui/panel/PlaybackView.h"
#include "ui/panel/TargetScreen.h"
#include "ui/caption/Caption.h"
#include "ui/caption/CaptionFont.h"
#include "ui/caption/CaptionMotion.h"
#include "ui/caption/CaptionPlacement.h"
#include "ui/caption/Monitors.h"
#include "ui/panel/SettingsControls.h"
#include "app/Hotkeys.h"
#include "ui/panel/ControlPanel.h"
#include "ui/caption/CaptionContent.h"
#include "ui/import/ImportWindow.h"
#include "ui/panel/ListEditing.h"
#include "ui/panel/DonationTable.h"
#include "ui/panel/StatusLine.h"

namespace {

class WindowViews final : public Views {
public:
    explicit WindowViews(AppState& shown) : program(shown) {}

    // The span lets the table refresh only the changed rows, while the caption's layout is
    // invalidated whole either way.
    void ListChanged(ListSpan changed) override {
        RefreshDonationTable(*program.panel, changed);
        InvalidateCaptionLayout(*program.caption);
        RepaintCaption(*program.caption);
    }

    void ListReloaded() override {
        CommitCellEdit(*program.panel, true);  // the edited cell may no longer be the one it was
        MarkImportCheckStale(program.panel->import);
        ListChanged(ListSpan::Whole());
    }

    // Whatever changed, the preview, the swatches and the speed slider show it
    // in the same message: the preview is a picture of the caption's look.
    void SettingsChanged(SettingsChange what) override {
        Redo(what);
        // Redo runs even before the panel is ready; only the indicators wait for it.
        if (program.panel->panelReady) RefreshPanelIndicators(*program.panel);
    }

private:
    // Each named kind touches only what it affects and returns; Direction, Applied, Everything and
    // any other kind fall through to the shared path below.
    void Redo(SettingsChange what) {
        switch (what) {
            case SettingsChange::Colours:
                InvalidateCaptionLayout(*program.caption);
                RepaintCaption(*program.caption);
                return;
            case SettingsChange::Amounts:
                InvalidateCaptionLayout(*program.caption);
                RefreshDonationTable(*program.panel);
                RepaintCaption(*program.caption);
                return;
            case SettingsChange::Placement:
                if (program.caption->window) ApplyCaptionPlacement(*program.caption);
                return;
            case SettingsChange::Speed: return;  // the indicators below show it
            case SettingsChange::Screen:
                RebuildCaptionFont(*program.caption);
                EnsureMinimumCaptionHeight(*program.caption);  // the new screen's scale may need a taller caption
                SetSliderRanges(*program.panel);
                RefreshSettingsControls(*program.panel);
                if (program.caption->window) {
                    KeepCaptionClockPeriod(*program.caption, program.caption->window);  // the new screen may refresh faster
                    ApplyCaptionPlacement(*program.caption);
                }
                return;
            case SettingsChange::ScreensListed:
                SetSliderRanges(*program.panel);  // the virtual screen may have grown or shrunk
                FillTargetScreenCombo(*program.panel);
                RefreshSettingsControls(*program.panel);
                // Only the clock period is renewed here, not the placement: the Screen case above
                // handles a change of the chosen screen.
                if (program.caption->window) KeepCaptionClockPeriod(*program.caption, program.caption->window);
                return;
            case SettingsChange::Moved:
                RefreshSettingsControls(*program.panel);
                if (program.caption->window) ApplyCaptionPlacement(*program.caption);
                return;
            case SettingsChange::Hotkeys:
                RegisterHotkeys(program);
                RefreshSettingsControls(*program.panel);
                return;
            default: break;
        }
        // On the shared path every kind reapplies placement when the caption window exists.
        // Applied leaves the settings controls alone and repaints instead of calling
        // ResetCaptionScroll. Direction keeps the current font, and Everything also re-registers
        // the hotkeys and refreshes the table.
        const bool everything = what == SettingsChange::Everything;
        if (what != SettingsChange::Applied) RefreshSettingsControls(*program.panel);
        if (what != SettingsChange::Direction) RebuildCaptionFont(*program.caption);
        if (everything) RegisterHotkeys(program);
        if (program.caption->window) ApplyCaptionPlacement(*program.caption);
        if (everything) RefreshDonationTable(*program.panel);
        if (what == SettingsChange::Applied) {
            RepaintCaption(*program.caption);
        } else {
            ResetCaptionScroll(*program.caption);
        }
    }

public:
    void PlaybackChanged() override {
        ShowPlaybackState(*program.panel);
        // The display-awake request and the timer resolution follow playback: held while playing,
        // released on pause.
        const bool playing = !program.model.paused;
        program.displayAwake->Follow(playing);
        program.timerResolution->Follow(playing);
        // The operator can still act on it (the power plan), once told.
        if (playing && !program.displayAwake->Held() && !awakeFailureTold_) {
            // The flag is never cleared, so the warning appears at most once in this object's
            // lifetime, however often playback stops and starts again.
            awakeFailureTold_ = true;
            SetStatusText(*program.panel, L"正在播放，但无法请求 Windows 保持屏幕常亮；请在电源设置中把“关闭屏幕”设为“从不”", true);
        }
    }

    ExitChoice AskAboutUnsavedList(const std::wstring& text) override {
        return ::AskAboutUnsavedList(program.panel->window, text);
    }

    std::wstring AskWhereToSaveList() override { return ::AskWhereToSaveList(program.panel->window); }

    void Status(const std::wstring& text, bool withTime) override { SetStatusText(*program.panel, text, withTime); }

    bool Confirm(ConfirmKind kind) override {
        // A kind not listed below keeps both strings empty, and the box still asks.
        const wchar_t* text = L"";
        const wchar_t* title = L"";
        switch (kind) {
            case ConfirmKind::ClearList:
                text = L"清空当前名单？可通过撤销恢复。";
                title = L"清空名单";
                break;
            case ConfirmKind::RestoreBackup:
                text = L"使用上次保存前的名单备份？当前操作可撤销。";
                title = L"恢复备份";
                break;
            case ConfirmKind::RestoreOlderBackup:
                text = L"最近一次保存时备份文件未能更新，备份中是更早的一份名单。仍要使用它吗？当前操作可撤销。";
                title = L"恢复备份";
                break;
            case ConfirmKind::RestoreDefaults:
                text = L"确定要恢复默认设置吗？名单不会被清空。";
                title = L"恢复默认";
                break;
        }
        return MessageBoxW(program.panel->window, text, title, MB_ICONQUESTION | MB_YESNO) == IDYES;
    }

private:
    AppState& program;
    bool awakeFailureTold_ = false;
};

}  // namespace

// The returned views keep a reference to program, which must outlive them.
std::unique_ptr<Views> MakeProgramViews(AppState& program) { return std::make_unique<WindowViews>(program); }
