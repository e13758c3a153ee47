// The control panel: the program's main window.
#pragma once

#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "ui/panel/preview/PreviewPane.h"
#include "ui/help/HelpWindow.h"
#include "ui/import/ImportWindow.h"
#include "ui/panel/PanelHost.h"
#include "ui/panel/SettingsPages.h"
#include "commands/Views.h"
#include "core/list/ListSearch.h"
#include "core/list/TableRows.h"
#include "ui/panel/TablePaint.h"
#include "model/Model.h"
#include "platform/CommonControls.h"
#include "platform/Dpi.h"
#include "platform/WinHandles.h"

struct Caption;

constexpr wchar_t kControlPanelClass[] = L"VelmaroControlPanel";
constexpr wchar_t kLargeCheckboxClass[] = L"VelmaroLargeCheckbox";
constexpr wchar_t kControlPanelTitle[] = L"Velmaro v2.1.3";

// Logical size the panel asks for before it is capped to the work area.
constexpr int kPanelLogicalWidth = 1160;
constexpr int kPanelLogicalHeight = 850;

// The control panel as one object: what its window draws with, and the state
// of its pages and of the windows it opens. The program's object owns one.
struct ControlPanel {
    ControlPanel(Model& shown, Caption& driven);
    ~ControlPanel();
    ControlPanel(const ControlPanel&) = delete;
    ControlPanel& operator=(const ControlPanel&) = delete;

    Model& model;                   // what the panel shows and its commands change
    Caption& caption;               // the caption it places, restyles and repaints
    HINSTANCE instance = nullptr;   // the module its windows are made in
    double dpiScale = 1.0;          // the panel's DPI / 96
    HWND window = nullptr;          // destroyed by the exit path or by the tests that made it
    PanelHost* host = nullptr;      // the program that assembled the panel (not owned)
    Views* views = nullptr;         // what the panel's commands report to (not owned)
    bool panelReady = false;        // every control exists
    bool updatingControls = false;  // the settings are being written into the controls
    UniqueFont uiFont;
    UniqueFont titleFont;
    UniqueFont smallFont;
    UniqueFont iconFont;
    UniqueBrush whiteBrush;
    UniqueBrush pageBrush;
    UniqueBrush statusBrush;
    TableRows tableRows;                 // the list indices the table shows, in its order
    std::wstring searchedQuery;          // the upper-cased search those rows match; empty: every entry
    // A search typed into a list this long runs on the searcher's worker;
    // the rows change when it is done (a shorter list is searched at once).
    size_t searchInBackgroundFrom = 10000;
    std::unique_ptr<ListSearcher> searcher;  // made at the first search in the background
    unsigned searchGeneration = 0;           // of the newest search started; its result alone is shown
    std::wstring searchingQuery;             // what that search looks for
    RowPaint rowPaint;                   // what the rows of the table's paint under way share
    size_t shownEntryCount = 0;          // the count the status strip shows
    bool previewShowsEntry = false;      // the preview shows the list's first entry ...
    DonationEntry previewEntry;          // ... which was this one
    std::wstring statusText = L"就绪";  // what the status line says
    int currentPage = 0;         // 0 文字样式, 1 位置布局, 2 快捷键
    int previewBackground = 0;   // 0 light, 1 dark, 2 red
    HICON icon = nullptr;  // shared resource icon, not owned
    bool altChordUsed = false;     // an Alt accelerator ran since Alt went down
    HWND focusWhenLeft = nullptr;  // the control that had the keyboard when the panel was last deactivated
    HWND tooltip = nullptr;        // owned by the panel window, destroyed with it
    std::unordered_map<int, HWND> controlsById;  // the panel's controls as made, for FindPanelControl
    SIZE laidOutClient{-1, -1};                  // the client size the controls were last laid out for
    WNDPROC editProc = nullptr;    // the edit class's own procedure behind the panel's subclass
    UniqueImageList rowImages;  // only makes rows S(32) high; let go of by the table in DestroyRowImageList
    COLORREF customColours[16] = {};  // the colour dialog's custom colours for this run
    SettingsPagesState pages;
    PreviewDragAnchor drag;
    std::unique_ptr<ImportHost> importHost;  // the panel as its import window's host
    ImportState import;
    HelpWindowState help;
    HWND cellEditor = nullptr;      // the table's cell editor while a cell is edited
    size_t editedListIndex = 0;     // the entry and column the cell editor edits
    int editedColumn = 1;
    bool commitGuard = false;       // a cell edit is being committed: a second commit waits
    NOTIFYICONDATAW notifyIcon{};   // the tray icon on the panel's window; cbSize 0 while there is none
    int trayAddTries = 0;           // failed adds of the tray icon in a row (retried at log-on)
};

// S(v): logical pixels (at 96 dpi) of the panel, its panes and the import
// and help windows at the panel's DPI, rounded as everywhere: v × dpiScale + 0.5.
inline int S(const ControlPanel& panel, int v) { return ScaleLogical(v, panel.dpiScale); }

// The views the panel's commands report to: the program's windows.
Views& PanelViews(ControlPanel& panel);

// The panel a window belongs to: the panel's own window and every control on
// it; nullptr for any other window.
ControlPanel* PanelOf(HWND window);

// Brings the speed slider, the play, direction and colour buttons, the
// preview and the panel's frame up to date after a change.
void RefreshPanelIndicators(ControlPanel& panel);

// Posted to the panel when a write of the list on the saver's worker is done.
constexpr UINT kListSavedMessage = WM_APP + 44;
// Posted to the panel when a search on the searcher's worker is done.
constexpr UINT kSearchDoneMessage = WM_APP + 45;

LRESULT CALLBACK ControlPanelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

bool RegisterControlPanelClass(HINSTANCE instance, HICON icon);
bool RegisterLargeCheckboxClass(HINSTANCE instance);

// The panel's rectangle: the scaled size capped to the work area, centred in it.
RECT ControlPanelRect(const RECT& workArea, double dpiScale);

// Made at `rect` and the system's scale, then laid out at the DPI its window
// really has.
HWND CreateControlPanel(ControlPanel& panel, HINSTANCE instance, const RECT& rect);

// Keeps where the panel stands in the model, for settings.ini: after a move
// or resize, a maximise or restore, and at the exit.
void RecordPanelPlace(ControlPanel& panel);

// A per-monitor-aware window made on a monitor whose DPI is not the system's
// (the primary's scale changed since sign-in, the panel on another screen)
// gets no WM_DPICHANGED. When `dpi` (its window's) differs from the panel's
// scale, the panel is laid out as WM_DPICHANGED would, centred on its screen.
void AdoptWindowDpi(ControlPanel& panel, UINT dpi);
