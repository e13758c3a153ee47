// Leaving a settings box, Enter in the speed box and "应用并保存" read the
// panel's controls back into the settings, clamped, applied and saved.
#include <gtest/gtest.h>

#include "TableTestHelpers.h"
#include "platform/FileIo.h"
#include "ui/panel/ControlPanel.h"
#include "ui/panel/SettingsControls.h"

namespace {

// Each test starts from the fixture's settings; the asserts below show a font size of 35, a width
// of 900 and the horizontal direction. The helpers find settings boxes on the panel's pages and
// read the saved settings file back.
class SettingsApplyTest : public TableTest {
protected:
    // Settings boxes are looked up by id through FindPanelControl on the panel, while Control is
    // used for the search box, the speed box and the direction selector.
    HWND Field(int id) const { return FindPanelControl(*g_app.panel, id); }

    // Types into a box and then leaves it for the search box.
    void TypeAndLeave(int id, const std::wstring& text) {
        // The focus goes in first, so that the move to the search box afterwards is a real leave.
        // Leaving is what applies the box, as the first test shows; setting the text alone applies
        // nothing.
        SetFocus(Field(id));
        SetWindowTextW(Field(id), text.c_str());
        SetFocus(Control(kIdSearchBox));
        // Draining lets the focus messages be handled before the caller checks the settings.
        DrainMessages();
    }

    // Reads a key straight from the saved file. "<missing>" comes back when the file or key is
    // absent, so a test can tell an unsaved value from an empty one; values are cut at 128
    // characters.
    std::wstring IniValue(const wchar_t* section, const wchar_t* key) const {
        wchar_t value[128] = {};
        GetPrivateProfileStringW(section, key, L"<missing>", value, 128, g_app.model.settingsPath.c_str());
        return value;
    }
};

TEST_F(SettingsApplyTest, TypingAppliesNothingUntilTheBoxIsLeft) {
    SetFocus(Field(kIdFontSizeField));
    SetWindowTextW(Field(kIdFontSizeField), L"300");
    DrainMessages();
    // The box still has the focus, so the model keeps 35 and the status line still shows its ready
    // text.
    EXPECT_EQ(g_app.model.settings.fontSize, 35);
    EXPECT_EQ(g_app.panel->statusText, L"就绪");

    SetFocus(Control(kIdSearchBox));
    DrainMessages();
    // 300 is above the top of the range and becomes 160, and the box is rewritten to show the
    // value actually stored.
    EXPECT_EQ(g_app.model.settings.fontSize, 160);                 // clamped
    EXPECT_EQ(TextOf(Field(kIdFontSizeField)), L"160");     // and shown clamped
    // The status ends with a time, which StatusWithoutTime strips before the comparison.
    EXPECT_EQ(StatusWithoutTime(), L"设置已应用并保存");
    EXPECT_TRUE(EndsWithTime(g_app.panel->statusText));
    EXPECT_TRUE(FileExists(g_app.model.settingsPath));
}

TEST_F(SettingsApplyTest, EmptyTextsFallBackAndNumbersKeepTheirValueWhenUnreadable) {
    // Blank text falls back to the unit's default, and the box is rewritten with that default.
    TypeAndLeave(kIdUnitField, L"   ");
    EXPECT_EQ(g_app.model.settings.amountUnit, L"元");
    EXPECT_EQ(TextOf(Field(kIdUnitField)), L"元");
    // An empty separator becomes a single space.
    TypeAndLeave(kIdSeparatorField, L"");
    EXPECT_EQ(g_app.model.settings.separator, L" ");
    TypeAndLeave(kIdWidthField, L"abc");
    // "abc" does not parse, so the width keeps 900; the next entry, 50, parses but is raised to
    // the minimum of 180.
    EXPECT_EQ(g_app.model.settings.width, 900);  // unreadable: the current value stays
    TypeAndLeave(kIdWidthField, L"50");
    EXPECT_EQ(g_app.model.settings.width, 180);
    // Spaces around the number are accepted, and x is not raised to zero. The x slider's range
    // likewise starts at the virtual screen's left edge.
    TypeAndLeave(kIdXField, L" -40 ");
    EXPECT_EQ(g_app.model.settings.x, -40);
}

// Enter applies without leaving the box. 45 becomes 30, the slider follows, and the whole of "30"
// (0 to 2) is selected so the next typing replaces it.
TEST_F(SettingsApplyTest, EnterInTheSpeedBoxAppliesAndSelectsItsText) {
    HWND speed = Control(kIdSpeedBox);
    SetFocus(speed);
    SetWindowTextW(speed, L"45");
    RouteKey(speed, WM_KEYDOWN, VK_RETURN);
    EXPECT_EQ(g_app.model.settings.speed, 30);
    EXPECT_EQ(TextOf(speed), L"30");
    EXPECT_EQ(SendMessageW(Control(kIdSpeedSlider), TBM_GETPOS, 0, 0), 30);
    // The starting pair is 1 and 0, so an EM_GETSEL that wrote nothing fails both checks.
    DWORD start = 1, end = 0;
    SendMessageW(speed, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 2u);
    EXPECT_EQ(StatusWithoutTime(), L"设置已应用并保存");
}

// The selector is changed by message alone. The read-back stores the typed x into the layout of
// the direction last applied (index 0), then switches to the vertical direction and loads its
// layout into the settings.
TEST_F(SettingsApplyTest, ANewDirectionInTheSelectorKeepsTheReadValuesForTheOldOne) {
    SendMessageW(Control(kIdDirectionMirror), CB_SETCURSEL, 1, 0);
    TypeAndLeave(kIdXField, L"77");
    EXPECT_EQ(g_app.model.settings.direction, ScrollDirection::Vertical);
    EXPECT_EQ(g_app.model.directions.lastAppliedDirection, ScrollDirection::Vertical);
    EXPECT_EQ(g_app.model.directions.layouts[0].x, 77);  // the horizontal layout got the typed value
    EXPECT_EQ(g_app.model.settings.x, g_app.model.directions.layouts[1].x);
}

// The unit box is never left, yet the button still reads it. The button's status text differs from
// the one for leaving a box, and the list file is written as well.
TEST_F(SettingsApplyTest, ApplyAndSaveReadsTheBoxesToo) {
    SetWindowTextW(Field(kIdUnitField), L"美元");
    SendMessageW(g_app.panel->window, WM_COMMAND, MAKEWPARAM(kIdApplyAndSave, BN_CLICKED), 0);
    EXPECT_EQ(g_app.model.settings.amountUnit, L"美元");
    EXPECT_EQ(StatusWithoutTime(), L"已应用并保存");
    EXPECT_TRUE(FileExists(g_app.model.listPath));
    EXPECT_EQ(IniValue(L"style", L"amountUnit"), L"美元");
}

TEST_F(SettingsApplyTest, TheFontSizeSpinStepsAppliesAndStaysInRange) {
    HWND spin = Field(kIdFontSizeSpin);
    ASSERT_NE(spin, nullptr);
    // Builds a UDN_DELTAPOS notification from the spin's current position and sends it to the
    // panel. A nonzero reply stops the spin from applying its own change, so the panel alone moves
    // the value.
    const auto step = [&](int delta) {
        NMUPDOWN change{};
        change.hdr.hwndFrom = spin;
        change.hdr.idFrom = kIdFontSizeSpin;
        change.hdr.code = UDN_DELTAPOS;
        change.iPos = static_cast<int>(SendMessageW(spin, UDM_GETPOS32, 0, 0));
        change.iDelta = delta;
        return SendMessageW(g_app.panel->window, WM_NOTIFY, kIdFontSizeSpin, reinterpret_cast<LPARAM>(&change));
    };
    EXPECT_NE(step(1), 0);  // the panel's own step replaces the spin's
    // 35 plus 1 gives 36, which is shown in the box and saved at once.
    EXPECT_EQ(g_app.model.settings.fontSize, 36);
    EXPECT_EQ(TextOf(Field(kIdFontSizeField)), L"36");
    EXPECT_EQ(IniValue(L"style", L"fontSize"), L"36");
    // 36 plus 500 stops at 160; 160 minus 1000 stops at the minimum of 10.
    step(500);
    EXPECT_EQ(g_app.model.settings.fontSize, 160);
    step(-1000);
    EXPECT_EQ(g_app.model.settings.fontSize, 10);
}

}  // namespace
