/*
 * Tests how settings.ini is loaded and saved: the first save writes every key as UTF-16LE, values
 * survive a round trip, out-of-range values are clamped, and missing per-direction layout and dock
 * sections are filled in. Other checks cover a file's encoding and foreign lines, which are kept,
 * and failing saves, which leave the file untouched. Each test writes file bytes, resets the model
 * to its start-up defaults and calls LoadSettings. SaveSettings goes through the platform's file
 * operations or a SettingsFileOps copy with one step swapped for a failing one. The two helpers
 * convert between UTF-16LE file bytes and UTF-8 text with LF line ends, so expected contents can
 * be written as plain literals.
 */
#include <gtest/gtest.h>

#include "FreshAppState.h"
#include "FakeMonitors.h"
#include "commands/SettingsCommands.h"
#include "RecordingViews.h"
#include "TestFolder.h"
#include "app/AppState.h"
#include "core/list/Utf8.h"

namespace {

// Text of a UTF-16LE file with its mark, as UTF-8 with LF line ends.
std::string Utf16FileText(const std::string& bytes) {
    // A marker string instead of an error lets a missing mark show as a plain mismatch in the
    // EXPECT output.
    if (bytes.size() < 2 || bytes[0] != '\xFF' || bytes[1] != '\xFE') return "<no UTF-16LE mark>";
    std::wstring text;
    // Units are read low byte first; an odd trailing byte is skipped by the i + 1 bound, and
    // dropping CR turns CRLF into LF.
    for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
        const wchar_t c = static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]) |
                                               (static_cast<unsigned char>(bytes[i + 1]) << 8));
        if (c != L'\r') text += c;
    }
    return ToUtf8(text);
}

// A UTF-16LE file with its mark from UTF-8 text.
std::string Utf16File(const std::string& utf8) {
    std::string bytes("\xFF\xFE", 2);
    for (wchar_t c : FromUtf8(utf8)) {
        // Each unit is written low byte first, after the FF FE mark, with no CR added, so line
        // ends stay LF.
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>((c >> 8) & 0xFF);
    }
    return bytes;
}

class SettingsFileTest : public testing::Test {
protected:
    void SetUp() override {
        StartFreshAppState();
        // One 1920 × 1080 screen whose taskbar leaves a 1920 × 1040 work area.
        g_app.model.monitors = {FakeScreen(L"\\\\.\\DISPLAY1", {0, 0, 1920, 1080}, true, 40)};
        g_app.model.settingsPath = folder_.File(L"settings.ini");
        // Defaults are set even before any file exists, so every test starts from the same state
        // as start-up.
        ResetToDefaults();
    }

    // The state start-up has before it reads the file.
    static void ResetToDefaults() {
        g_app.model.settings = MakeDefaultSettings(g_app.model);
        // The default vertical layout fills the work area, 1920 × 1040, as kDefaultFile shows.
        g_app.model.directions = MakeDefaultDirectionRecords(PrimaryWorkArea(g_app.model));
    }

    void LoadFrom(const std::string& utf8Text) {
        // LoadFrom always writes UTF-16LE with its mark and replaces any earlier file.
        ASSERT_TRUE(WriteBytes(Path(), Utf16File(utf8Text)));
        // LoadSettings changes only what the file holds, so the reset is what gives missing keys
        // their defaults.
        ResetToDefaults();
        LoadSettings(g_app.model);
    }

    // Index 0 is the horizontal layout and index 1 the vertical one, as the section tests below
    // show.
    static const DirectionLayout& Layout(int d) { return g_app.model.directions.layouts[static_cast<size_t>(d)]; }

    std::wstring Path() const { return g_app.model.settingsPath; }
    // The save writes to this file beside settings.ini; after a successful save it no longer
    // exists.
    std::wstring Pending() const { return g_app.model.settingsPath + L".pending"; }

    TestFolder folder_;
};

void ExpectLayout(const DirectionLayout& l, int x, int y, int width, int height, int gap, int speed) {
    EXPECT_EQ(l.x, x);
    EXPECT_EQ(l.y, y);
    EXPECT_EQ(l.width, width);
    EXPECT_EQ(l.height, height);
    EXPECT_EQ(l.nameAmountGap, gap);
    EXPECT_EQ(l.speed, speed);
}

// The exact text of a first save. The horizontal layout, y 912 plus height 128, ends at 1040, the
// work area's bottom.
const char kDefaultFile[] =
    "[style]\nfontFace=宋体\nfontSize=35\nbold=1\ntextColor=255\namountColor=255\ntextOutline=0\n"
    "outlineColor=16777215\noutlineSize=2\ntextShadow=0\nshadowColor=0\nshadowSize=3\nbgColor=1970181\n"
    "titlePrefix=捐款人名单:\nseparator=、\nnameAmountGap=10\namountUnit=元\nthousandsSeparator=0\n"
    "[scroll]\ndirection=0\nspeed=3\nx=0\ny=912\nwidth=1920\nheight=128\ntopMost=1\nmonitor=\\\\.\\DISPLAY1\n"
    "[hotkey]\nvalue=Ctrl+Alt+D\nhorizontal=Ctrl+Alt+H\nvertical=Ctrl+Alt+V\npause=Ctrl+Alt+P\n"
    "[layoutHorizontal]\nx=0\ny=912\nwidth=1920\nheight=128\nnameAmountGap=10\nspeed=3\n"
    "[layoutVertical]\nx=0\ny=0\nwidth=1920\nheight=1040\nnameAmountGap=30\nspeed=3\n"
    "[dockHorizontal]\nmode=1\ntopOffset=70\nbottomOffset=0\n"
    "[dockVertical]\nmode=0\ntopOffset=70\nbottomOffset=0\n";

TEST_F(SettingsFileTest, FirstSaveWritesEveryKeyInOrderAsUtf16) {
    ASSERT_TRUE(SaveSettings(g_app.model));
    EXPECT_FALSE(FileExists(Pending()));
    // An exact comparison, so a wrong order, a missing key or an extra key all fail.
    EXPECT_EQ(Utf16FileText(ReadBytes(Path())), kDefaultFile);
}

TEST_F(SettingsFileTest, EverySavedValueLoadsBack) {
    AppSettings& s = g_app.model.settings;
    s.fontFace = L"黑体";
    s.fontSize = 48;
    s.bold = false;
    s.textColor = 0x00123456;
    s.textOutline = true;
    s.outlineSize = 5;
    s.titlePrefix = L"";
    s.separator = L" · ";  // spaces at the ends must survive the file
    s.value = L"\"quoted\"";
    s.amountUnit = L"美元";
    s.thousandsSeparator = true;
    s.topMost = false;
    s.pause = L"Ctrl+Shift+F9";
    // A negative x, left of the primary screen, must round-trip.
    s.x = -1200;
    s.y = 700;
    s.width = 1000;
    s.height = 150;
    // docks[0] is the horizontal direction's dock.
    g_app.model.directions.docks[0].edge = DockEdge::Top;
    ASSERT_TRUE(SaveSettings(g_app.model));
    const AppSettings saved = s;
    const DirectionRecords savedRecords = g_app.model.directions;

    ResetToDefaults();
    LoadSettings(g_app.model);
    EXPECT_EQ(s.fontFace, L"黑体");
    EXPECT_EQ(s.fontSize, 48);
    EXPECT_FALSE(s.bold);
    EXPECT_EQ(s.textColor, 0x00123456u);
    EXPECT_TRUE(s.textOutline);
    EXPECT_EQ(s.outlineSize, 5);
    EXPECT_EQ(s.titlePrefix, L"");
    EXPECT_EQ(s.separator, L" · ");
    EXPECT_EQ(s.value, L"\"quoted\"");
    EXPECT_EQ(s.amountUnit, L"美元");
    EXPECT_TRUE(s.thousandsSeparator);
    EXPECT_FALSE(s.topMost);
    EXPECT_EQ(s.pause, L"Ctrl+Shift+F9");
    EXPECT_EQ(s.x, saved.x);
    EXPECT_EQ(s.y, saved.y);
    EXPECT_EQ(s.width, saved.width);
    EXPECT_EQ(s.height, saved.height);
    EXPECT_EQ(g_app.model.directions.docks[0].edge, DockEdge::Top);
    EXPECT_EQ(g_app.model.directions.docks[0].topOffset, savedRecords.docks[0].topOffset);
    // The top offset equals the saved y of 700, measured from the work area's top at 0.
    EXPECT_EQ(g_app.model.directions.docks[0].topOffset, 700);
}

// The panel's place is kept beside the settings; a file without it (every
// file written before) leaves it unknown, and restoring the default settings
// does not move the panel.
TEST_F(SettingsFileTest, ThePanelsPlaceIsKeptAcrossRestarts) {
    ASSERT_TRUE(SaveSettings(g_app.model));
    ResetToDefaults();
    LoadSettings(g_app.model);
    EXPECT_FALSE(g_app.model.panelPlace.known);

    // The rectangle is stored as x and y with width 1200 (-300 − -1500) and height 860 (900 − 40).
    KeepPanelPlace(g_app.model, RECT{-1500, 40, -300, 900}, true);
    ASSERT_TRUE(SaveSettings(g_app.model));
    EXPECT_NE(Utf16FileText(ReadBytes(Path())).find("[panel]\nx=-1500\ny=40\nwidth=1200\nheight=860\nmaximized=1\n"),
              std::string::npos);
    RecordingViews views;
    RestoreDefaultSettings(g_app.model, views);
    // With the in-memory place cleared, the values checked below can only come from the file after
    // the restore.
    g_app.model.panelPlace = PanelPlace{};
    LoadSettings(g_app.model);
    const PanelPlace& place = g_app.model.panelPlace;
    EXPECT_TRUE(place.known);
    EXPECT_EQ(place.rect.left, -1500);
    EXPECT_EQ(place.rect.top, 40);
    EXPECT_EQ(place.rect.right, -300);
    EXPECT_EQ(place.rect.bottom, 900);
    EXPECT_TRUE(place.maximized);
    // A place of no size is none.
    LoadFrom("[panel]\nx=10\ny=10\nwidth=0\nheight=500\n");
    // A width of 0 makes the place unknown; ReadPanelPlace reads the document directly.
    EXPECT_FALSE(ReadPanelPlace(ReadSettingsDocument(Path())).known);
}

TEST_F(SettingsFileTest, ValuesAreClampedWhereTheTableSays) {
    // outlineSize 0 rises to 1, shadowSize 99 falls to 20, and direction −3 is clamped to
    // Horizontal instead of being rejected.
    LoadFrom("[style]\noutlineSize=0\nshadowSize=99\nfontSize=500\nnameAmountGap=900\n[scroll]\ndirection=-3\n");
    EXPECT_EQ(g_app.model.settings.outlineSize, 1);
    EXPECT_EQ(g_app.model.settings.shadowSize, 20);
    EXPECT_EQ(g_app.model.settings.fontSize, 500);  // not clamped on read
    EXPECT_EQ(g_app.model.settings.direction, ScrollDirection::Horizontal);
    EXPECT_EQ(g_app.model.settings.nameAmountGap, 900);  // active value from [style], no layout section

    // The other ends of the ranges: outlineSize 40 falls to 12, and direction 7 becomes Vertical.
    LoadFrom("[style]\noutlineSize=40\n[scroll]\ndirection=7\n");
    EXPECT_EQ(g_app.model.settings.outlineSize, 12);
    EXPECT_EQ(g_app.model.settings.direction, ScrollDirection::Vertical);

    LoadFrom("[scroll]\ndirection=1\nwidth=50\nheight=5\nspeed=0\n[style]\nnameAmountGap=900\n"
             "[layoutVertical]\nx=10\ny=20\nwidth=50\nheight=5\nnameAmountGap=900\nspeed=0\n"
             "[dockVertical]\nmode=-4\n[dockHorizontal]\nmode=9\n");
    // Layout values are clamped too: width 50 to 180, height 5 to 40, gap 900 to 500, speed 0 to
    // 1.
    ExpectLayout(Layout(1), 10, 20, 180, 40, 500, 1);
    EXPECT_EQ(g_app.model.settings.width, 180);  // the layout section wins over [scroll]
    EXPECT_EQ(g_app.model.settings.speed, 1);
    // Dock mode 0 is Top and 1 is Bottom; −4 and 9 are clamped to those ends.
    EXPECT_EQ(g_app.model.directions.docks[1].edge, DockEdge::Top);
    EXPECT_EQ(g_app.model.directions.docks[0].edge, DockEdge::Bottom);
}

TEST_F(SettingsFileTest, EmptyTextValuesStayEmptyAndMissingKeysTakeDefaults) {
    LoadFrom("[style]\ntitlePrefix=\namountUnit=\n");
    EXPECT_EQ(g_app.model.settings.titlePrefix, L"");
    EXPECT_EQ(g_app.model.settings.amountUnit, L"");
    EXPECT_EQ(g_app.model.settings.separator, L"、");
    EXPECT_EQ(g_app.model.settings.fontFace, L"宋体");
    EXPECT_EQ(g_app.model.settings.value, L"Ctrl+Alt+D");

    LoadFrom("[style]\nfontFace=ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789\n");
    // The face name is cut to 31 characters.
    EXPECT_EQ(g_app.model.settings.fontFace, L"ABCDEFGHIJKLMNOPQRSTUVWXYZ01234");  // 31 characters
}

// The seven ways an older file may lack the per-direction sections.
TEST_F(SettingsFileTest, MissingLayoutSectionsAreReconciled) {
    // The [scroll] values 5, 600, 800, 100 and speed 7, with gap 12 from [style], are the playing
    // direction's values in older files.
    auto scroll = [](int direction) {
        return "[scroll]\ndirection=" + std::to_string(direction) +
               "\nx=5\ny=600\nwidth=800\nheight=100\nspeed=7\n[style]\nnameAmountGap=12\n";
    };
    const std::string h = "[layoutHorizontal]\nx=1\ny=2\nwidth=300\nheight=90\nnameAmountGap=4\nspeed=5\n";
    const std::string v = "[layoutVertical]\nx=3\ny=4\nwidth=400\nheight=500\nnameAmountGap=6\nspeed=8\n";

    // Rule traced by the seven cases: a present section is used as written; a missing one takes
    // the [scroll] values if its direction is playing, or else its default.
    LoadFrom(scroll(0) + h + v);
    ExpectLayout(Layout(0), 1, 2, 300, 90, 4, 5);
    ExpectLayout(Layout(1), 3, 4, 400, 500, 6, 8);

    LoadFrom(scroll(0) + h);
    ExpectLayout(Layout(0), 1, 2, 300, 90, 4, 5);
    ExpectLayout(Layout(1), 0, 0, 1920, 1040, 30, 3);

    // Playing vertical without [layoutVertical]: that layout is built from [scroll] and the
    // [style] gap.
    LoadFrom(scroll(1) + h);
    ExpectLayout(Layout(0), 1, 2, 300, 90, 4, 5);
    ExpectLayout(Layout(1), 5, 600, 800, 100, 12, 7);

    LoadFrom(scroll(0) + v);
    ExpectLayout(Layout(0), 5, 600, 800, 100, 12, 7);
    ExpectLayout(Layout(1), 3, 4, 400, 500, 6, 8);

    LoadFrom(scroll(1) + v);
    // The default horizontal layout: 0, 912, 1920, 128, gap 10, speed 3.
    ExpectLayout(Layout(0), 0, 912, 1920, 128, 10, 3);
    ExpectLayout(Layout(1), 3, 4, 400, 500, 6, 8);

    LoadFrom(scroll(0));
    ExpectLayout(Layout(0), 5, 600, 800, 100, 12, 7);
    ExpectLayout(Layout(1), 0, 0, 1920, 1040, 30, 3);

    LoadFrom(scroll(1));
    ExpectLayout(Layout(0), 0, 912, 1920, 128, 10, 3);
    ExpectLayout(Layout(1), 5, 600, 800, 100, 12, 7);
    // The active values are the playing direction's layout.
    EXPECT_EQ(g_app.model.settings.x, 5);
    EXPECT_EQ(g_app.model.settings.speed, 7);
    // The playing direction from [scroll] becomes the last applied one.
    EXPECT_EQ(g_app.model.directions.lastAppliedDirection, ScrollDirection::Vertical);
}

TEST_F(SettingsFileTest, MissingDockSectionOfThePlayingDirectionIsDerived) {
    // Horizontal, 600 + 100 ends 340 pixels above the work area's bottom (1040).
    LoadFrom("[scroll]\ndirection=0\nx=5\ny=600\nwidth=800\nheight=100\n[dockVertical]\nmode=1\ntopOffset=9\n"
             "bottomOffset=11\n");
    EXPECT_EQ(g_app.model.directions.docks[0].edge, DockEdge::Bottom);
    EXPECT_EQ(g_app.model.directions.docks[0].bottomOffset, 340);
    // The missing horizontal dock is derived as Bottom at 1040 − (600 + 100) = 340, while its top
    // offset keeps the default 70.
    EXPECT_EQ(g_app.model.directions.docks[0].topOffset, 70);
    EXPECT_EQ(g_app.model.directions.docks[1].edge, DockEdge::Bottom);
    // The vertical dock is read as written.
    EXPECT_EQ(g_app.model.directions.docks[1].topOffset, 9);
    EXPECT_EQ(g_app.model.directions.docks[1].bottomOffset, 11);
}

TEST_F(SettingsFileTest, AFileWithoutLayoutSectionsGetsThemOnTheNextSave) {
    LoadFrom("[style]\nfontSize=40\n; a comment the operator wrote\n[scroll]\ndirection=1\nx=5\ny=6\nwidth=700\n"
             "height=800\nspeed=9\n[custom]\nkeep=这一行不属于程序\n");
    ASSERT_TRUE(SaveSettings(g_app.model));
    const std::string text = Utf16FileText(ReadBytes(Path()));
    // The vertical layout comes from [scroll]; the file has no gap, so the default 10 is used.
    EXPECT_NE(text.find("[layoutVertical]\nx=5\ny=6\nwidth=700\nheight=800\nnameAmountGap=10\nspeed=9\n"),
              std::string::npos);
    // The horizontal layout, not playing, takes its defaults.
    EXPECT_NE(text.find("[layoutHorizontal]\nx=0\ny=912\nwidth=1920\nheight=128\n"), std::string::npos);
    EXPECT_NE(text.find("[dockHorizontal]"), std::string::npos);
    EXPECT_NE(text.find("[dockVertical]"), std::string::npos);
    // What the program does not own survives.
    EXPECT_NE(text.find("; a comment the operator wrote\n"), std::string::npos);
    EXPECT_NE(text.find("[custom]\nkeep=这一行不属于程序\n"), std::string::npos);
    // The loaded font size 40 is written back unchanged.
    EXPECT_NE(text.find("fontSize=40\n"), std::string::npos);
}

TEST_F(SettingsFileTest, AFileInTheSystemCodePageKeepsItsEncoding) {
    // GBK bytes: 黑体 = BA DA CC E5, 保留 = B1 A3 C1 F4.
    const std::string gbk = "[style]\r\nfontFace=\xBA\xDA\xCC\xE5\r\n[custom]\r\nkeep=\xB1\xA3\xC1\xF4\r\n";
    // Raw code-page bytes with no mark.
    ASSERT_TRUE(WriteBytes(Path(), gbk));
    ResetToDefaults();
    LoadSettings(g_app.model);
    EXPECT_EQ(g_app.model.settings.fontFace, L"黑体");
    g_app.model.settings.titlePrefix = L"名单";  // 名单 = C3 FB B5 A5
    ASSERT_TRUE(SaveSettings(g_app.model));
    const std::string bytes = ReadBytes(Path());
    // The save neither adds a UTF-16 mark nor re-encodes existing lines, and the new value is
    // written in the same code page.
    EXPECT_NE(bytes.substr(0, 2), "\xFF\xFE");
    EXPECT_NE(bytes.find("fontFace=\xBA\xDA\xCC\xE5"), std::string::npos);
    EXPECT_NE(bytes.find("keep=\xB1\xA3\xC1\xF4"), std::string::npos);
    EXPECT_NE(bytes.find("titlePrefix=\xC3\xFB\xB5\xA5"), std::string::npos);
}

TEST_F(SettingsFileTest, AnUnattachedMonitorResolvesToTheNearestScreen) {
    g_app.model.monitors.clear();
    RefreshMonitorList(g_app.model);  // the real screens of this display
    ASSERT_FALSE(g_app.model.monitors.empty());
    // DISPLAY9 is attached to no screen, so the stored rectangle at 10, 10 picks the nearest real
    // screen.
    LoadFrom("[scroll]\nmonitor=\\\\.\\DISPLAY9\nx=10\ny=10\nwidth=300\nheight=100\n");
    EXPECT_EQ(g_app.model.settings.monitor, g_app.model.monitors[0].deviceName);
    // The save writes the resolved device name in place of DISPLAY9.
    SaveSettings(g_app.model);
    const std::string text = Utf16FileText(ReadBytes(Path()));
    EXPECT_NE(text.find("monitor=" + ToUtf8(g_app.model.monitors[0].deviceName) + "\n"), std::string::npos);
}

// The file already holds fontSize 20 and a custom key, while the model holds 99, so any save that
// got through would change the file's bytes.
class SettingsSaveFailureTest : public SettingsFileTest {
protected:
    void SetUp() override {
        SettingsFileTest::SetUp();
        ASSERT_TRUE(WriteBytes(Path(), Utf16File("[style]\nfontSize=20\n[custom]\nkeep=1\n")));
        before_ = ReadBytes(Path());
        g_app.model.settings.fontSize = 99;
    }
    void ExpectUntouched(bool saved) {
        EXPECT_FALSE(saved);
        // A byte-for-byte comparison with the file as written in SetUp.
        EXPECT_EQ(ReadBytes(Path()), before_);
    }
    std::string before_;
};

TEST_F(SettingsSaveFailureTest, ReadOnlyFileStaysAsItWas) {
    ASSERT_TRUE(SetFileAttributesW(Path().c_str(), FILE_ATTRIBUTE_READONLY));
    ExpectUntouched(SaveSettings(g_app.model));
    SetFileAttributesW(Path().c_str(), FILE_ATTRIBUTE_NORMAL);
    // Once the attribute is cleared, the same model saves and the new size reaches the file.
    EXPECT_TRUE(SaveSettings(g_app.model));  // a later save tries again from the start
    EXPECT_NE(Utf16FileText(ReadBytes(Path())).find("fontSize=99\n"), std::string::npos);
}

TEST_F(SettingsSaveFailureTest, LockedFileStaysAsItWas) {
    // Share mode 0 denies every other open while the handle is held, so the save cannot touch the
    // file.
    HANDLE lock = CreateFileW(Path().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    const bool saved = SaveSettings(g_app.model);
    // The handle is closed before the comparison, so ReadBytes can open the file.
    CloseHandle(lock);
    ExpectUntouched(saved);
}

TEST_F(SettingsSaveFailureTest, StalePendingFileIsOverwritten) {
    // The pending file holds unrelated content; the save overwrites it and rebuilds from
    // settings.ini, as the surviving [custom] line shows.
    ASSERT_TRUE(WriteBytes(Pending(), Utf16File("[stale]\nold=1\n")));
    EXPECT_TRUE(SaveSettings(g_app.model));
    const std::string text = Utf16FileText(ReadBytes(Path()));
    EXPECT_EQ(text.find("[stale]"), std::string::npos);
    EXPECT_NE(text.find("[custom]\nkeep=1\n"), std::string::npos);
    EXPECT_FALSE(FileExists(Pending()));
}

TEST_F(SettingsSaveFailureTest, AFailureAtAnyStepLeavesTheFileAsItWas) {
    const SettingsFileOps& platform = PlatformSettingsFileOps();
    SettingsFileOps failCopy = platform;
    // Each set of operations fails one step: copying, writing one key, flushing or replacing the
    // file.
    failCopy.copyFile = [](const std::wstring&, const std::wstring&) { return false; };
    SettingsFileOps failOneWrite = platform;
    failOneWrite.writeValue = [](const wchar_t* section, const wchar_t* key, const std::wstring& value,
                                 const std::wstring& path) {
        // Only the speed key fails, so other keys were already written to the pending file, and
        // even that partial file must not reach settings.ini.
        if (std::wstring(key) == L"speed") return false;
        return PlatformSettingsFileOps().writeValue(section, key, value, path);
    };
    SettingsFileOps failFlush = platform;
    failFlush.flushFile = [](const std::wstring&) { return false; };
    SettingsFileOps failRename = platform;
    failRename.replaceFile = [](const std::wstring&, const std::wstring&) { return false; };

    for (const SettingsFileOps* ops : {&failCopy, &failOneWrite, &failFlush, &failRename}) {
        SCOPED_TRACE(ops == &failCopy ? "copy" : ops == &failOneWrite ? "write" : ops == &failFlush ? "flush" : "rename");
        ExpectUntouched(SaveSettings(g_app.model, *ops));
    }

    // Without a file, a pending file that cannot be created leaves no file at all.
    DeleteFileW(Path().c_str());
    SettingsFileOps failCreate = platform;
    // Creating the file with its mark is the step used when no file exists; its failure leaves no
    // settings.ini behind.
    failCreate.createWithBom = [](const std::wstring&) { return false; };
    EXPECT_FALSE(SaveSettings(g_app.model, failCreate));
    EXPECT_FALSE(FileExists(Path()));
}

}  // namespace
