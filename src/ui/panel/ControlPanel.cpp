/*
 * Runs the control panel's main window: ControlPanelProc sends each message to a handler working
 * on the ControlPanel record attached to the window. WM_CREATE makes the brushes, fonts and
 * controls, sets panelReady, then fills and lays them out; size, DPI and display messages lay them
 * out again, and WM_DESTROY releases what WM_CREATE made. Closing either hides the panel or asks
 * the host to exit, and messages not handled here go to the host or DefWindowProcW.
 * CreateControlPanel passes the record as the creation parameter and then rescales the panel to
 * the DPI its window really has.
 */
#include "ui/panel/ControlPanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <commctrl.h>

#include "platform/Dpi.h"
#include "platform/EventLog.h"
#include "ui/tray/Tray.h"
#include "platform/WindowClass.h"
#include "ui/caption/CaptionPlacement.h"
#include "commands/ListCommands.h"
#include "core/list/ListFile.h"
#include "ui/panel/LargeCheckbox.h"
#include "ui/panel/OwnerDrawnButton.h"
#include "ui/panel/PanelColors.h"
#include "ui/panel/PanelCreate.h"
#include "ui/panel/PanelImportHost.h"
#include "ui/panel/PlaybackView.h"
#include "ui/panel/TargetScreen.h"
#include "ui/panel/FocusKeeper.h"
#include "ui/panel/PanelFocus.h"
#include "ui/panel/PageControls.h"
#include "ui/panel/PanelCommands.h"
#include "ui/panel/PanelIds.h"
#include "ui/panel/PanelLayout.h"
#include "ui/panel/PanelMinimumSize.h"
#include "ui/panel/SettingsPages.h"
#include "ui/caption/Monitors.h"
#include "ui/panel/DonationTable.h"
#include "ui/panel/PanelPaint.h"
#include "ui/panel/PositionPage.h"
#include "ui/panel/SettingsControls.h"
#include "commands/ExitCommands.h"
#include "commands/SettingsCommands.h"


namespace {

HFONT CreatePanelFont(ControlPanel& panel, int logicalHeight, int weight) {
    // A negative height asks CreateFontW for that character height in pixels: 15 logical at scale
    // 1.25 gives 19.
    return CreateFontW(-ScaleLogical(logicalHeight, panel.dpiScale), 0, 0, 0, weight, FALSE, FALSE, FALSE,
                       DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, L"Microsoft YaHei UI");
}

BOOL CALLBACK ApplyUiFont(HWND child, LPARAM font) {
    // The TRUE in WM_SETFONT makes each control redraw with the font; returning TRUE keeps the
    // enumeration going over every descendant.
    SendMessageW(child, WM_SETFONT, static_cast<WPARAM>(font), TRUE);
    return TRUE;
}

// Fonts for the current dpiScale; every control gets the new UI font before
// the old one is deleted, so no control is ever left with a dead font.
void CreatePanelFonts(ControlPanel& panel) {
    // oldUi holds the previous UI font until this function returns, so it is deleted only after
    // every control has been given the new one.
    UniqueFont oldUi(panel.uiFont.release());
    panel.uiFont.reset(CreatePanelFont(panel, 15, 400));
    if (panel.window) {
        EnumChildWindows(panel.window, ApplyUiFont, reinterpret_cast<LPARAM>(panel.uiFont.get()));
    }
    panel.titleFont.reset(CreatePanelFont(panel, 22, 600));
    panel.smallFont.reset(CreatePanelFont(panel, 12, 400));
    panel.iconFont.reset(CreateFontW(-ScaleLogical(17, panel.dpiScale), 0, 0, 0, 400, FALSE, FALSE, FALSE,
                                       DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY,
                                       DEFAULT_PITCH | FF_DONTCARE, L"Segoe MDL2 Assets"));
    // The row image list is made again at the new scale, since it is what sets the table's row
    // height.
    if (panel.window) AttachRowImageList(panel);
}

LRESULT OnCreate(ControlPanel& panel, HWND window) {
    panel.window = window;
    panel.help.owner = window;
    panel.help.instance = panel.instance;
    panel.help.settings = &panel.model.settings;
    panel.whiteBrush.reset(CreateSolidBrush(kPanelWhite));
    panel.pageBrush.reset(CreateSolidBrush(kPanelPageColor));
    panel.statusBrush.reset(CreateSolidBrush(kPanelStatusStrip));
    CreatePanelFonts(panel);
    CreatePanelControls(panel);
    // panelReady is set once every control exists and before the fills and refreshes that follow
    // write into those controls.
    panel.panelReady = true;
    FillTargetScreenCombo(panel);
    SetSliderRanges(panel);
    RefreshSettingsControls(panel);
    LayoutControlPanel(panel);
    RefreshDonationTable(panel);
    // Scrolls the table so that its first row is in view.
    if (HWND table = GetDlgItem(window, kIdDonationTable)) SendMessageW(table, LVM_ENSUREVISIBLE, 0, FALSE);
    AttachFontSizeSpin(panel);
    if (HWND play = GetDlgItem(window, kIdPlayButton)) SetWindowTextW(play, L"开始播放");
    return 0;
}

// The first showing of the panel, and a restore, bring the size it already
// has: its eighty controls stay where they are (each move is a round trip
// under Wine).
LRESULT OnSize(ControlPanel& panel, WPARAM wParam, LPARAM lParam) {
    // Maximising and restoring end no move loop: the place is kept here.
    if (wParam == SIZE_MAXIMIZED || wParam == SIZE_RESTORED) RecordPanelPlace(panel);
    const SIZE client{LOWORD(lParam), HIWORD(lParam)};
    // A size the controls were already laid out for is skipped, which is what keeps the first
    // showing and a restore from moving every control.
    if (client.cx == panel.laidOutClient.cx && client.cy == panel.laidOutClient.cy) return 0;
    LayoutControlPanel(panel);
    return 0;
}

bool IsHotkeyNote(int id) {
    return id == kIdHotkeyPanelNote || id == kIdHotkeyHorizontalNote || id == kIdHotkeyVerticalNote ||
           id == kIdHotkeyPauseNote;
}

LRESULT OnControlColour(ControlPanel& panel, UINT message, HDC dc, HWND control) {
    // The four hotkey notes get the warning colour; every other control gets the normal panel text
    // colour.
    SetTextColor(dc, IsHotkeyNote(GetDlgCtrlID(control)) ? kPanelWarningText : kPanelText);
    SetBkMode(dc, TRANSPARENT);
    // The status line alone is drawn opaque on the status strip colour; the returned brush is the
    // panel's own and paints the control's background.
    if (GetDlgCtrlID(control) == kIdStatusLine) {
        SetBkMode(dc, OPAQUE);
        SetBkColor(dc, kPanelStatusStrip);
        return reinterpret_cast<LRESULT>(panel.statusBrush.get());
    }
    const bool onPane = GetParent(control) == GetDlgItem(panel.window, kIdSettingsPane);
    // Edit boxes, anything on the settings pane and the speed slider sit on white; all other
    // controls sit on the page colour.
    if (message == WM_CTLCOLOREDIT || onPane || GetDlgCtrlID(control) == kIdSpeedSlider) {
        SetBkColor(dc, kPanelWhite);
        return reinterpret_cast<LRESULT>(panel.whiteBrush.get());
    }
    SetBkColor(dc, kPanelPageColor);
    return reinterpret_cast<LRESULT>(panel.pageBrush.get());
}

// The panel at another scale: fonts made again, the window where `r` says, every control laid out.
void ApplyPanelDpi(ControlPanel& panel, double scale, const RECT& r) {
    panel.dpiScale = scale;
    CreatePanelFonts(panel);
    SetWindowPos(panel.window, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
    LayoutControlPanel(panel);
}

LRESULT OnDpiChanged(ControlPanel& panel, HWND, WPARAM wParam, LPARAM lParam) {
    // HIWORD of wParam is the new vertical DPI, so 144 gives scale 1.5; lParam points at the
    // rectangle Windows suggests for that DPI.
    ApplyPanelDpi(panel, HIWORD(wParam) / 96.0, *reinterpret_cast<const RECT*>(lParam));
    return 0;
}

// A click on the panel takes the focus out of the speed box, which applies it.
LRESULT OnPanelClick(HWND window, WPARAM wParam, LPARAM lParam) {
    HWND focus = GetFocus();
    // Only the speed box of this very window loses the focus; the click then goes on to default
    // handling.
    if (focus && GetDlgCtrlID(focus) == kIdSpeedBox && GetParent(focus) == window) SetFocus(window);
    return DefWindowProcW(window, WM_LBUTTONDOWN, wParam, lParam);
}

LRESULT OnMinMaxInfo(ControlPanel& panel, LPARAM lParam) {
    auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
    const SIZE minimum = MinimumPanelWindowSize(panel);
    // The panel cannot be dragged smaller than the size its controls need.
    info->ptMinTrackSize.x = minimum.cx;
    info->ptMinTrackSize.y = minimum.cy;
    return 0;
}

LRESULT OnSpeedSlider(ControlPanel& panel, HWND slider) {
    const int speed = static_cast<int>(SendMessageW(slider, TBM_GETPOS, 0, 0));
    // updatingControls marks the write into the speed box as the settings being put into the
    // controls, not as a new value typed by the operator.
    panel.updatingControls = true;
    SetNumberField(GetDlgItem(panel.window, kIdSpeedBox), speed);
    panel.updatingControls = false;
    ChangeSettings(panel.model, PanelViews(panel), SettingsChange::Speed, [speed](AppSettings& s) { s.speed = speed; });
    return 0;
}

LRESULT OnHorizontalScroll(ControlPanel& panel, HWND control) {
    const int id = GetDlgCtrlID(control);
    if (id == kIdSpeedSlider) return OnSpeedSlider(panel, control);
    // Every id from the X slider through the height slider is a geometry slider and applies the
    // geometry from all of them at once.
    if (id >= kIdXSlider && id <= kIdHeightSlider) ApplySliderGeometry(panel);
    return 0;
}

LRESULT OnPaint(ControlPanel& panel, HWND window) {
    PaintScope paint(window);
    RECT client{};
    GetClientRect(window, &client);
    PanelFrame frame;
    frame.clientWidth = client.right;
    frame.clientHeight = client.bottom;
    frame.dpiScale = panel.dpiScale;
    frame.paused = panel.model.paused;
    frame.entryCount = panel.model.list.size();
    frame.icon = panel.icon;
    frame.fonts = PanelFonts{panel.uiFont.get(), panel.titleFont.get(), panel.smallFont.get()};

    // Drawn off screen first so that resizing never flickers.
    MemoryDC memory(paint.get());
    // A zero-sized client area, as when minimised, still gets a 1×1 bitmap, since
    // CreateCompatibleBitmap cannot make one of size zero.
    UniqueBitmap bitmap(CreateCompatibleBitmap(paint.get(), std::max(1L, client.right), std::max(1L, client.bottom)));
    if (!memory || !bitmap) {
        // When the memory DC or the bitmap cannot be made, the frame is painted straight to the
        // screen instead.
        PaintPanelFrame(paint.get(), frame);
        return 0;
    }
    {
        // The selection lives in its own scope so that the bitmap is selected out again before the
        // bitmap and the memory DC, declared earlier, are destroyed.
        SelectedObject selected(memory.get(), bitmap.get());
        PaintPanelFrame(memory.get(), frame);
        BitBlt(paint.get(), 0, 0, client.right, client.bottom, memory.get(), 0, 0, SRCCOPY);
    }
    return 0;
}

// Closing only hides the panel, as long as the tray icon or a hotkey can
// bring it back; with neither, hiding would strand the operator, so it exits.
LRESULT OnClose(ControlPanel& panel, HWND window) {
    // The host decides whether the tray icon or a hotkey can still bring the panel back.
    if (panel.host->CanBringPanelBack()) {
        ShowWindow(window, SW_HIDE);
    } else {
        panel.host->RequestExit();
    }
    return 0;
}

// Windows is logging off or shutting down: no question can be asked any more.
LRESULT OnEndSession(ControlPanel& panel, bool ending) {
    // `ending` is false when the session end was called off, and then nothing is done.
    if (ending) panel.host->EndSession();
    return 0;
}

// Who takes the focus from a control that was disabled or hidden: a page's
// control hands it to the page's tab, any other to the table while it has
// rows, else to the name box.
LRESULT OnFocusNeighbour(ControlPanel& panel, HWND window, int id) {
    // A control of a settings page hands the focus to the tab of the current page; the tab ids run
    // on from kIdTabStyle in page order.
    for (const PageControl& c : panel.pages.controls) {
        if (c.id == id) return reinterpret_cast<LRESULT>(GetDlgItem(window, kIdTabStyle + panel.currentPage));
    }
    HWND table = GetDlgItem(window, kIdDonationTable);
    if (table && ListView_GetItemCount(table) > 0) return reinterpret_cast<LRESULT>(table);
    return reinterpret_cast<LRESULT>(GetDlgItem(window, kIdNameBox));
}

LRESULT OnTrayClick(ControlPanel& panel, TrayClick click) {
    if (click == TrayClick::ShowPanel) ShowControlPanel(panel);
    if (click == TrayClick::Menu) ShowTrayMenu(panel.window, panel.model.paused);
    return 0;
}

LRESULT OnPanelTimer(ControlPanel& panel, HWND window, WPARAM timer, LPARAM lParam) {
    if (timer == kTrayRetryTimer) {
        // The retry timer tries to add the tray icon again and counts the failed attempts in
        // trayAddTries.
        RetryTrayIcon(window, panel.instance, panel.notifyIcon, panel.trayAddTries);
        return 0;
    }
    return DefWindowProcW(window, WM_TIMER, timer, lParam);
}

LRESULT OnDestroy(ControlPanel& panel, HWND window) {
    panel.panelReady = false;
    // The help and import windows are destroyed together with the panel.
    if (panel.help.window) DestroyWindow(panel.help.window);
    if (panel.import.window) DestroyWindow(panel.import.window);
    panel.uiFont.reset();
    panel.titleFont.reset();
    panel.smallFont.reset();
    panel.iconFont.reset();
    panel.whiteBrush.reset();
    panel.pageBrush.reset();
    panel.statusBrush.reset();
    DestroyRowImageList(panel);
    // The tray icon is removed only at exit and only when one was added, which is what a non-zero
    // cbSize means.
    if (panel.model.exiting && panel.notifyIcon.cbSize != 0) Shell_NotifyIconW(NIM_DELETE, &panel.notifyIcon);
    // The record's window is cleared only when it is this window.
    if (panel.window == window) panel.window = nullptr;
    return 0;
}

// As a dialog does: the control that had the keyboard gets it back when the
// panel is active again (after the help or import window, another program).
LRESULT OnActivate(ControlPanel& panel, HWND window, bool active) {
    if (!active) {
        HWND focus = GetFocus();
        // Only a control of the panel itself is remembered as the one that had the keyboard.
        if (focus && IsChild(window, focus)) panel.focusWhenLeft = focus;
        return 0;
    }
    HWND back = panel.focusWhenLeft;
    // The remembered control gets the focus back only if it still exists, belongs to the panel and
    // is visible and enabled; otherwise the first tab stop of the panel takes it.
    if (back && IsWindow(back) && IsChild(window, back) && IsWindowVisible(back) && IsWindowEnabled(back)) {
        SetFocus(back);
    } else if (HWND first = GetNextDlgTabItem(window, nullptr, FALSE)) {
        SetFocus(first);
    }
    return 0;
}

}  // namespace

// The import host is made from the panel itself, and the import state keeps a plain pointer to it;
// importHost is declared before import, so it already exists when the body runs.
ControlPanel::ControlPanel(Model& shown, Caption& driven)
    : model(shown), caption(driven), importHost(MakePanelImportHost(*this)) {
    import.host = importHost.get();
}

ControlPanel::~ControlPanel() = default;

Views& PanelViews(ControlPanel& panel) { return *panel.views; }

ControlPanel* PanelOf(HWND window) {
    // GA_ROOT climbs from any control to its top-level window, so a control on the panel finds the
    // panel's record.
    HWND root = window ? GetAncestor(window, GA_ROOT) : nullptr;
    wchar_t className[64] = {};
    // Another top-level window (the import or help window) holds a record of its own.
    if (!root || !GetClassNameW(root, className, 64) || lstrcmpW(className, kControlPanelClass) != 0) return nullptr;
    // The record is read from the root's window user data.
    return reinterpret_cast<ControlPanel*>(GetWindowLongPtrW(root, GWLP_USERDATA));
}

void RefreshPanelIndicators(ControlPanel& panel) {
    HWND panelWindow = panel.window;
    if (!panelWindow) return;
    // The TRUE in TBM_SETPOS redraws the slider at the model's current speed.
    if (HWND slider = GetDlgItem(panelWindow, kIdSpeedSlider)) SendMessageW(slider, TBM_SETPOS, TRUE, panel.model.settings.speed);
    for (int id : {kIdPlayButton, kIdHorizontalButton, kIdVerticalButton, kIdNameColorButton, kIdAmountColorButton,
                   kIdOutlineColorButton, kIdShadowColorButton, kIdPreviewLight, kIdPreviewDark, kIdPreviewRed}) {
        if (HWND button = FindPanelControl(panel, id)) InvalidateRect(button, nullptr, TRUE);
    }
    // The preview and the panel frame are invalidated without erasing, since their paint covers
    // the whole area.
    if (HWND preview = GetDlgItem(panelWindow, kIdPreviewPane)) InvalidateRect(preview, nullptr, FALSE);
    InvalidateRect(panelWindow, nullptr, FALSE);
}

LRESULT CALLBACK ControlPanelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Messages that come before the record is attached find no owner and get default handling
    // only.
    ControlPanel* owner = WindowRecord<ControlPanel>(window, message, lParam);  // handed over by CreateControlPanel
    if (!owner) return DefWindowProcW(window, message, wParam, lParam);
    ControlPanel& panel = *owner;
    switch (message) {
        case WM_CREATE: return OnCreate(panel, window);
        case WM_PAINT: return OnPaint(panel, window);
        case WM_ERASEBKGND: return 1;  // the paint covers the whole client area
        case WM_SIZE: return OnSize(panel, wParam, lParam);
        // The end of a drag or resize is where the new place is kept.
        case WM_EXITSIZEMOVE: RecordPanelPlace(panel); return 0;
        case WM_GETMINMAXINFO: return OnMinMaxInfo(panel, lParam);
        case WM_DPICHANGED: return OnDpiChanged(panel, window, wParam, lParam);
        case WM_LBUTTONDOWN: return OnPanelClick(window, wParam, lParam);
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORSTATIC: return OnControlColour(panel, message, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
        // Returning 1 tells Windows the owner-drawn button was drawn.
        case WM_DRAWITEM: DrawOwnerDrawnButton(panel, *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)); return 1;
        case WM_HSCROLL: return OnHorizontalScroll(panel, reinterpret_cast<HWND>(lParam));
        case WM_NOTIFY: return OnPanelNotify(panel, *reinterpret_cast<NMHDR*>(lParam));
        case WM_DISPLAYCHANGE: HandleDisplayChange(panel); return 0;
        case WM_SETTINGCHANGE:
            if (wParam == SPI_SETWORKAREA) HandleDisplayChange(panel, ScreensChange::WorkArea);
            // A change of the work area lays the panel out again; the message still goes on to
            // default handling.
            return DefWindowProcW(window, message, wParam, lParam);
        case WM_ACTIVATE: return OnActivate(panel, window, LOWORD(wParam) != WA_INACTIVE);
        case WM_CLOSE: return OnClose(panel, window);
        // The model is saved while the session is about to end; TRUE lets the session end go
        // ahead.
        case WM_QUERYENDSESSION: SaveForSessionEnd(panel.model); return TRUE;
        case WM_ENDSESSION: return OnEndSession(panel, wParam != FALSE);
        case WM_DESTROY: return OnDestroy(panel, window);
        case WM_COMMAND: return OnPanelCommand(panel, LOWORD(wParam), HIWORD(wParam));
        case kFocusNeighbourMessage: return OnFocusNeighbour(panel, window, static_cast<int>(wParam));
        case kListSavedMessage: ListSaveFinished(panel.model, PanelViews(panel)); return 0;
        case kSearchDoneMessage: ShowBackgroundSearch(panel); return 0;
        case WM_HOTKEY:
            if (panel.host->OnHotkey(static_cast<int>(wParam))) return 0;
            return DefWindowProcW(window, message, wParam, lParam);
        case kTrayCallbackMessage: return OnTrayClick(panel, TrayClickOf(lParam));
        case WM_TIMER: return OnPanelTimer(panel, window, wParam, lParam);
        default: {
            // TaskbarCreated is broadcast when the taskbar is made again, after which the tray
            // icon has to be added once more.
            if (message == TaskbarCreatedMessage()) {
                AddTrayIconAgain(window, panel.instance, panel.notifyIcon, panel.trayAddTries);
                return 0;
            }
            LRESULT answer = 0;
            // Program messages the host recognises are answered with the result it sets; the rest
            // go to DefWindowProcW.
            if (panel.host->AnswerProgramMessage(message, lParam, answer)) return answer;
            return DefWindowProcW(window, message, wParam, lParam);
        }
    }
}

bool RegisterControlPanelClass(HINSTANCE instance, HICON icon) {
    // COLOR_BTNFACE + 1 is the way a system colour is given as a class background brush.
    return RegisterProgramClass(instance, {kControlPanelClass, ControlPanelProc, icon,
                                           reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1))});
}

bool RegisterLargeCheckboxClass(HINSTANCE instance) {
    return RegisterProgramClass(instance, {kLargeCheckboxClass, LargeCheckboxProc, nullptr, nullptr, 16});
}

RECT ControlPanelRect(const RECT& area, double dpiScale) {
    const int areaWidth = area.right - area.left;
    const int areaHeight = area.bottom - area.top;
    // Each side is the scaled logical size capped to the work area: at scale 1.5 the height 850
    // becomes 1275, which a work area 1040 high caps to 1040.
    const int width = std::min(ScaleLogical(kPanelLogicalWidth, dpiScale), areaWidth);
    const int height = std::min(ScaleLogical(kPanelLogicalHeight, dpiScale), areaHeight);
    const int spareWidth = areaWidth - width;
    const int spareHeight = areaHeight - height;
    // The spare room is split evenly on both sides: 1920×1040 at scale 1.0 leaves 760 and 190
    // spare, so the panel's top-left corner is 380 and 95 in from the work area's.
    const int left = area.left + (spareWidth >= 2 ? spareWidth >> 1 : 0);
    const int top = area.top + (spareHeight >= 2 ? spareHeight >> 1 : 0);
    return RECT{left, top, left + width, top + height};
}

void RecordPanelPlace(ControlPanel& panel) {
    HWND window = panel.window;
    // Before every control exists, or while minimised, nothing is recorded.
    if (!window || !panel.panelReady || IsIconic(window)) return;  // a minimised panel keeps its last place
    if (IsZoomed(window)) {
        // A maximised panel keeps its last normal rectangle, now flagged as maximised, so a
        // restore returns it to that place.
        KeepPanelPlace(panel.model, panel.model.panelPlace.rect, true);
        return;
    }
    RECT rect{};
    if (GetWindowRect(window, &rect)) KeepPanelPlace(panel.model, rect, false);
}

HWND CreateControlPanel(ControlPanel& panel, HINSTANCE instance, const RECT& r) {
    panel.instance = instance;
    // The record goes in as the creation parameter; WS_CLIPCHILDREN keeps the panel's own paint
    // off its controls.
    HWND window = CreateWindowExW(0, kControlPanelClass, kControlPanelTitle, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                                  r.left, r.top, r.right - r.left, r.bottom - r.top, nullptr, nullptr, instance, &panel);
    // The window has just been made at the system's scale; here it is laid out again if the
    // monitor it landed on has another DPI.
    if (window) AdoptWindowDpi(panel, WindowDpi(window));
    return window;
}

void AdoptWindowDpi(ControlPanel& panel, UINT dpi) {
    // A DPI of zero means it could not be read, and the panel is left as it is.
    if (!panel.window || dpi == 0) return;
    const double scale = dpi / 96.0;
    // Scales within 1e-9 of each other count as the same, so nothing is laid out again.
    if (std::fabs(scale - panel.dpiScale) < 1e-9) return;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    if (!GetMonitorInfoW(MonitorFromWindow(panel.window, MONITOR_DEFAULTTONEAREST), &monitor)) return;
    LogEvent(L"控制面板所在屏幕的 DPI 为 " + std::to_wstring(dpi) + L"（系统 DPI " +
             std::to_wstring(static_cast<int>(panel.dpiScale * 96 + 0.5)) + L"），按其重新布局");
    // The panel is centred in the work area of its nearest monitor at the new scale.
    ApplyPanelDpi(panel, scale, ControlPanelRect(monitor.rcWork, scale));
}
