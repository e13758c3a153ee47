/*
 * Turns the settings controls back into AppSettings and applies them. Reading starts from a copy
 * of the model's settings and overwrites it group by group (style, layout, hotkeys), so each value
 * whose control is missing keeps its stored value. Numbers are clamped to their ranges, and some
 * empty texts get defaults. ApplySettingsWithStatus adds the guard against refills, the refill of
 * the controls and the status message.
 */
#include "ui/panel/SettingsApply.h"

#include <algorithm>

#include "commands/SettingsCommands.h"
#include "core/list/AmountText.h"
#include "platform/WindowText.h"
#include "ui/panel/ControlPanel.h"
#include "ui/panel/PanelIds.h"
#include "ui/panel/SettingsControls.h"
#include "ui/panel/StatusLine.h"

namespace {

std::wstring FieldText(ControlPanel& panel, int id) { return TrimText(WindowText(FindPanelControl(panel, id))); }

// Empty after trimming means the given default, so the separator is a space and the unit 元 when
// left blank.
std::wstring FieldTextOr(ControlPanel& panel, int id, const wchar_t* whenEmpty) {
    const std::wstring text = FieldText(panel, id);
    return text.empty() ? whenEmpty : text;
}

int FieldNumber(ControlPanel& panel, int id, int current) { return ParseNumberText(FieldText(panel, id), current); }

// An unreadable text keeps the current value, and a readable one is clamped: a font size of 200
// becomes 160, "abc" keeps the present size.
int FieldNumberIn(ControlPanel& panel, int id, int current, int low, int high) { return std::clamp(FieldNumber(panel, id, current), low, high); }

void ReadStyleFields(ControlPanel& panel, AppSettings& s) {
    s.fontFace = FieldTextOr(panel, kIdFontFaceField, L"宋体");
    s.fontSize = FieldNumberIn(panel, kIdFontSizeField, s.fontSize, 10, 160);
    s.bold = ReadCheckField(panel, kIdBoldCheck, s.bold);
    s.textOutline = ReadCheckField(panel, kIdOutlineCheck, s.textOutline);
    s.textShadow = ReadCheckField(panel, kIdShadowCheck, s.textShadow);
    s.outlineSize = FieldNumberIn(panel, kIdOutlineSizeField, s.outlineSize, 1, 12);
    s.shadowSize = FieldNumberIn(panel, kIdShadowSizeField, s.shadowSize, 1, 20);
}

void ReadLayoutFields(ControlPanel& panel, AppSettings& s) {
    if (HWND mirror = FindPanelControl(panel, kIdDirectionMirror)) {
        // The direction is taken from the mirror combo box's selected index.
        s.direction = DirectionFromInt(static_cast<int>(SendMessageW(mirror, CB_GETCURSEL, 0, 0)));
    }
    s.speed = FieldNumberIn(panel, kIdSpeedBox, s.speed, 1, 30);
    // The title prefix may stay empty; it has no default.
    s.titlePrefix = FieldText(panel, kIdTitlePrefixField);
    s.separator = FieldTextOr(panel, kIdSeparatorField, L" ");
    s.nameAmountGap = FieldNumberIn(panel, kIdGapField, s.nameAmountGap, 0, 500);
    s.amountUnit = FieldTextOr(panel, kIdUnitField, L"元");
    s.thousandsSeparator = ReadCheckField(panel, kIdThousandsCheck, s.thousandsSeparator);
    s.x = FieldNumber(panel, kIdXField, s.x);
    s.y = FieldNumber(panel, kIdYField, s.y);
    // Width and height only have a lower bound; x and y are taken as typed, so a caption may be
    // placed off-screen.
    s.width = std::max(kMinimumLayoutWidth, FieldNumber(panel, kIdWidthField, s.width));
    s.height = std::max(kMinimumLayoutHeight, FieldNumber(panel, kIdHeightField, s.height));
    s.topMost = ReadCheckField(panel, kIdTopMostCheck, s.topMost);
    if (HWND list = FindPanelControl(panel, kIdTargetScreenList)) {
        const LRESULT index = SendMessageW(list, CB_GETCURSEL, 0, 0);
        // A selection outside the model's monitor list, including no selection at all (negative),
        // keeps the stored monitor.
        if (index >= 0 && static_cast<size_t>(index) < panel.model.monitors.size()) {
            s.monitor = panel.model.monitors[static_cast<size_t>(index)].deviceName;
        }
    }
}

void ReadHotkeyTexts(ControlPanel& panel, AppSettings& s) {
    // A default-constructed AppSettings supplies the default combinations, so emptying a hotkey
    // field restores its default instead of leaving no hotkey.
    const AppSettings defaults;
    const std::array<std::wstring, 4> texts = ReadHotkeyFields(panel);
    s.value = texts[0].empty() ? defaults.value : texts[0];
    s.horizontal = texts[1].empty() ? defaults.horizontal : texts[1];
    s.vertical = texts[2].empty() ? defaults.vertical : texts[2];
    s.pause = texts[3].empty() ? defaults.pause : texts[3];
}

}  // namespace

AppSettings ReadPanelSettings(ControlPanel& panel) {
    AppSettings read = panel.model.settings;
    ReadStyleFields(panel, read);
    ReadLayoutFields(panel, read);
    ReadHotkeyTexts(panel, read);
    return read;
}

bool ApplySettingsFromPanel(ControlPanel& panel) { return ApplySettings(panel.model, PanelViews(panel), ReadPanelSettings(panel)); }

void ApplySettingsWithStatus(ControlPanel& panel) {
    // Writes made by RefreshSettingsControls raise the same notifications; they are ignored here,
    // as are any that arrive before the panel is ready.
    if (panel.updatingControls || !panel.panelReady) return;
    const bool saved = ApplySettingsFromPanel(panel);
    // Refilling shows the clamped and defaulted values, so a typed 200 reads 160 again.
    RefreshSettingsControls(panel);
    SetStatusText(panel, saved ? L"设置已应用并保存" : L"设置已应用，保存失败", true);
}
