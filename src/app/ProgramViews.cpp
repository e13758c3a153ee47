#include "app/ProgramViews.h"

#include <windows.h>

#include "app/AppState.h"
#include "app/ExitQuestion.h"
#include "app/ProgramExit.h"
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
    void ListChanged() override {
        RefreshDonationTable(*g_app.panel);
        InvalidateCaptionLayout(g_app.model);
        RepaintCaption(*g_app.caption);
    }

    void ListReloaded() override {
        CommitCellEdit(*g_app.panel, true);  // the edited cell may no longer be the one it was
        MarkImportCheckStale(*g_app.panel);
        ListChanged();
    }

    void ShowEntry(size_t listIndex) override { ScrollDonationTableTo(*g_app.panel, listIndex); }

    // Whatever changed, the preview, the swatches and the speed slider show it
    // in the same message: the preview is a picture of the caption's look.
    void SettingsChanged(SettingsChange what) override {
        Redo(what);
        if (g_app.panel->panelReady) RefreshPanelIndicators(*g_app.panel);
    }

private:
    static void Redo(SettingsChange what) {
        switch (what) {
            case SettingsChange::Colours:
                InvalidateCaptionLayout(g_app.model);
                RepaintCaption(*g_app.caption);
                return;
            case SettingsChange::Amounts:
                InvalidateCaptionLayout(g_app.model);
                RefreshDonationTable(*g_app.panel);
                RepaintCaption(*g_app.caption);
                return;
            case SettingsChange::Placement:
                if (g_app.caption->window) ApplyCaptionPlacement(*g_app.caption);
                return;
            case SettingsChange::Speed: return;  // the indicators below show it
            case SettingsChange::Screen:
                RebuildCaptionFont(*g_app.caption);
                EnsureMinimumCaptionHeight(*g_app.caption);  // the new screen's scale may need a taller caption
                SetSliderRanges(*g_app.panel);
                RefreshSettingsControls(*g_app.panel);
                if (g_app.caption->window) {
                    KeepCaptionClockPeriod(*g_app.caption, g_app.caption->window);  // the new screen may refresh faster
                    ApplyCaptionPlacement(*g_app.caption);
                }
                return;
            case SettingsChange::ScreensListed:
                SetSliderRanges(*g_app.panel);  // the virtual screen may have grown or shrunk
                FillTargetScreenCombo(*g_app.panel);
                RefreshSettingsControls(*g_app.panel);
                if (g_app.caption->window) KeepCaptionClockPeriod(*g_app.caption, g_app.caption->window);
                return;
            case SettingsChange::Moved:
                RefreshSettingsControls(*g_app.panel);
                if (g_app.caption->window) ApplyCaptionPlacement(*g_app.caption);
                return;
            case SettingsChange::Hotkeys:
                RegisterHotkeys();
                RefreshSettingsControls(*g_app.panel);
                return;
            default: break;
        }
        const bool everything = what == SettingsChange::Everything;
        if (what != SettingsChange::Applied) RefreshSettingsControls(*g_app.panel);
        if (what != SettingsChange::Direction) RebuildCaptionFont(*g_app.caption);
        if (everything) RegisterHotkeys();
        if (g_app.caption->window) ApplyCaptionPlacement(*g_app.caption);
        if (everything) RefreshDonationTable(*g_app.panel);
        if (what == SettingsChange::Applied) {
            RepaintCaption(*g_app.caption);
        } else {
            ResetCaptionScroll(*g_app.caption);
        }
    }

public:
    void PlaybackChanged() override { ShowPlaybackState(*g_app.panel); }

    ExitChoice AskAboutUnsavedList(const std::wstring& text) override {
        return ::AskAboutUnsavedList(g_app.panel->window, text);
    }

    std::wstring AskWhereToSaveList() override { return ::AskWhereToSaveList(g_app.panel->window); }

    void Status(const std::wstring& text, bool withTime) override { SetStatusText(*g_app.panel, text, withTime); }

    bool Confirm(ConfirmKind kind) override {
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
        return MessageBoxW(g_app.panel->window, text, title, MB_ICONQUESTION | MB_YESNO) == IDYES;
    }
};

}  // namespace

Views& ProgramViews() {
    static WindowViews views;  // holds nothing: every call reaches the live windows
    return views;
}
