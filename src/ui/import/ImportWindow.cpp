/*
 * Reads a donation list from pasted or file text and adds its valid rows to the model. Users paste
 * text, drop a file or press Ctrl+O. Any edit of the paste box clears the check and disables
 * adding. RunCheck parses the text against the current list and settings, stores the per-row
 * results and enables 加入 with the valid count. AddCheckedImport appends those rows through
 * AppendEntries and closes the window. ImportState holds the window handle, the checked flag, the
 * results and the file's column count between these calls. MarkImportCheckStale lets the panel
 * invalidate a check when the list changes outside the window.
 */
#include "ui/import/ImportWindow.h"

#include <algorithm>

#include <shellapi.h>

#include "platform/Activation.h"
#include "platform/WinHandles.h"
#include "core/ResourceIds.h"
#include "ui/FileDialogs.h"
#include "platform/WindowText.h"
#include "platform/WindowSubclass.h"
#include "platform/FileIo.h"
#include "core/import/ImportFile.h"
#include "platform/WindowClass.h"
#include "platform/Dpi.h"
#include "commands/ListCommands.h"
#include "commands/ListStore.h"
#include "model/Model.h"
#include "ui/panel/FocusKeeper.h"
#include "ui/panel/PanelColors.h"


namespace {

struct ImportChild {
    int id;
    const wchar_t* className;
    const wchar_t* text;
    DWORD style;
};

// Each row is passed unchanged to host->CreateControl, so the panel decides fonts and theme.
const ImportChild kImportChildren[] = {
    {kIdImportPasteLabel, L"STATIC", L"粘贴名单", SS_CENTERIMAGE},
    {kIdImportPasteBox, L"EDIT", L"", ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL},
    {kIdImportReportLabel, L"STATIC", L"识别结果", SS_CENTERIMAGE},
    {kIdImportReportBox, L"EDIT", L"", ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY | WS_VSCROLL},
    {kIdImportCheckButton, L"BUTTON", L"检查名单", 0},
    {kIdImportAddButton, L"BUTTON", L"加入名单", 0},
    {kIdImportCancelButton, L"BUTTON", L"取消", 0},
};

constexpr UINT_PTR kPasteCueSubclass = 1;

// The cue of the empty paste box, in the muted text colour inside its margins.
void PaintPasteCue(HWND box) {
    // The cue is drawn only while the box is empty, so typed text always hides it.
    if (GetWindowTextLengthW(box) > 0) return;
    const WindowDC windowDc(box);
    HDC dc = windowDc.get();
    if (!dc) return;
    RECT area{};
    // The edit's formatting rectangle keeps the cue inside the same margins as typed text.
    SendMessageW(box, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&area));
    // The box's own font is selected and the old one is put back before the DC is released.
    HGDIOBJ font = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(box, WM_GETFONT, 0, 0)));
    SetTextColor(dc, kPanelMutedText);
    SetBkMode(dc, TRANSPARENT);
    DrawTextW(dc, kImportPasteCue, -1, &area, DT_LEFT | DT_TOP | DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(dc, font);
}

LRESULT CALLBACK PasteBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    switch (message) {
        case WM_PAINT: {
            // The edit paints first and the cue is drawn on top. Drawing the cue first would be
            // painted over.
            const LRESULT result = CallNextWindowProc(box, message, wParam, lParam);
            PaintPasteCue(box);
            return result;
        }
        default: break;
    }
    return CallNextWindowProc(box, message, wParam, lParam);
}

LRESULT OnCreate(ImportState& import, HWND window) {
    for (const ImportChild& child : kImportChildren) {
        import.host->CreateControl(window, child.className, child.text, child.style, child.id);
    }
    HWND paste = GetDlgItem(window, kIdImportPasteBox);
    // The same limit is passed to ImportTextFromFile, so typed and loaded text share one maximum.
    SendMessageW(paste, EM_SETLIMITTEXT, kImportTextLimit, 0);
    // Edit controls show no cue banner when they are multi-line: the box draws its own.
    AddWindowSubclass(paste, PasteBoxProc, kPasteCueSubclass, 0);
    DragAcceptFiles(window, TRUE);
    // Adding stays disabled until a check finds at least one valid row.
    EnableWindow(GetDlgItem(window, kIdImportAddButton), FALSE);
    return 0;
}

void Place(ImportState& import, HWND window, int id, int x, int y, int width, int height) {
    if (HWND control = GetDlgItem(window, id)) {
        SetWindowPos(control, nullptr, import.host->Scaled(x), import.host->Scaled(y), import.host->Scaled(width), import.host->Scaled(height), SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

LRESULT OnSize(ImportState& import, HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    // Client pixels are converted back to logical units, rounded, because Place scales every value
    // again. Example at scale 1.5 with a client width of 1176: W is 784 and c is 362.
    const int W = static_cast<int>(client.right / import.host->scale() + 0.5);
    const int H = static_cast<int>(client.bottom / import.host->scale() + 0.5);
    // Two columns of width c sit between 20-unit margins with a 20-unit gap: 20 + c + 20 + c + 20
    // = W.
    const int c = (W - 60) / 2;
    Place(import, window, kIdImportPasteLabel, 20, 12, c, 26);
    Place(import, window, kIdImportReportLabel, c + 40, 12, c, 26);
    // The boxes end at H - 76, leaving an 18-unit gap above the button row at H - 58.
    Place(import, window, kIdImportPasteBox, 20, 46, c, H - 122);
    Place(import, window, kIdImportReportBox, c + 40, 46, c, H - 122);
    Place(import, window, kIdImportCheckButton, 20, H - 58, 120, 36);
    // 加入 ends at W - 138, and 取消 runs from W - 126 to W - 20, the right margin.
    Place(import, window, kIdImportAddButton, W - 268, H - 58, 130, 36);
    Place(import, window, kIdImportCancelButton, W - 126, H - 58, 106, 36);
    return 0;
}

void RunCheck(ImportState& import, HWND window) {
    // Rows are checked against the model's current list and its amount unit and thousands
    // separator.
    const ImportCheck check = CheckImportText(WindowText(GetDlgItem(window, kIdImportPasteBox)), import.host->model().list,
                                              import.host->model().settings.amountUnit, import.host->model().settings.thousandsSeparator);
    import.results = check.results;
    std::wstring report = check.report;
    // A file that had lines with more than two columns adds a note with their number to the
    // report.
    if (import.droppedColumnLines > 0) {
        report += L"\r\n（文件中有 " + std::to_wstring(import.droppedColumnLines) + L" 行多于两列，只取了前两列）\r\n";
    }
    SetWindowTextW(GetDlgItem(window, kIdImportReportBox), report.c_str());
    HWND add = GetDlgItem(window, kIdImportAddButton);
    SetWindowTextW(add, (L"加入 " + std::to_wstring(check.validCount) + L" 条").c_str());
    EnableWindow(add, check.validCount > 0);
    import.checked = true;
}

LRESULT OnCommand(ImportState& import, HWND window, int id, int code) {
    switch (id) {
        case kIdImportPasteBox:
            // The cue comes and goes with the text.
            if (code == EN_CHANGE) InvalidateRect(GetDlgItem(window, kIdImportPasteBox), nullptr, TRUE);
            if (code == EN_CHANGE) {
                import.checked = false;
                // SetWindowTextW in LoadImportFile sends EN_CHANGE before it returns. The flag
                // keeps that change from clearing the file's column count.
                if (!import.fillingFromFile) import.droppedColumnLines = 0;
                EnableWindow(GetDlgItem(window, kIdImportAddButton), FALSE);
            }
            break;
        case kIdImportCheckButton: RunCheck(import, window); break;
        // AddCheckedImport makes its own checks, so a click with no valid check does nothing.
        case kIdImportAddButton: AddCheckedImport(import); break;
        case kIdImportCancelButton: DestroyWindow(window); break;
        default: break;
    }
    return 0;
}

// A file dropped from the Explorer: the first one is read.
LRESULT OnDropFiles(ImportState& import, HWND window, HDROP drop) {
    wchar_t path[MAX_PATH] = {};
    // Only the first dropped file is read. A length of MAX_PATH or more would mean a cut-off path,
    // so that file is skipped.
    const UINT length = DragQueryFileW(drop, 0, path, MAX_PATH);
    DragFinish(drop);  // the drop's memory belongs to the system again
    if (length > 0 && length < MAX_PATH) LoadImportFile(import, window, path);
    return 0;
}

LRESULT OnStaticColour(ImportState& import, HDC dc) {
    SetTextColor(dc, kPanelText);
    SetBkMode(dc, TRANSPARENT);
    // The labels are drawn transparently over the panel's brush, which this window does not own.
    return reinterpret_cast<LRESULT>(import.host->labelBrush());
}

LRESULT OnDestroy(ImportState& import, HWND window) {
    if (import.window == window) import.window = nullptr;
    ActivateIfShown(import.host->owner());
    return 0;
}

LRESULT CALLBACK ImportWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* state = WindowRecord<ImportState>(window, message, lParam);  // handed over by OpenImportWindow
    if (!state) return DefWindowProcW(window, message, wParam, lParam);
    ImportState& import = *state;
    switch (message) {
        case WM_CREATE: return OnCreate(import, window);
        case WM_SIZE: return OnSize(import, window);
        // Returning TRUE reports the owner-drawn button as handled.
        case WM_DRAWITEM: import.host->DrawButton(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)); return 1;
        case WM_CTLCOLORSTATIC: return OnStaticColour(import, reinterpret_cast<HDC>(wParam));
        case WM_COMMAND: return OnCommand(import, window, LOWORD(wParam), HIWORD(wParam));
        // A control that lost its use (加入 N 条 after the list changed) hands the focus to the paste box.
        case kFocusNeighbourMessage: return reinterpret_cast<LRESULT>(GetDlgItem(window, kIdImportPasteBox));
        case WM_DROPFILES: return OnDropFiles(import, window, reinterpret_cast<HDROP>(wParam));
        case WM_CLOSE: DestroyWindow(window); return 0;
        case WM_DESTROY: return OnDestroy(import, window);
        default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

void RegisterImportClass(ImportState& import) {
    // Not the panel's page brush, which goes with the panel while the class
    // stays: made once and handed to the class, whose end at exit deletes it.
    static const HBRUSH background = CreateSolidBrush(kPanelPageColor);
    // Registered on every opening; a failure (already registered) is harmless.
    RegisterProgramClass(import.host->instance(), {kImportWindowClass, ImportWindowProc,
                                          LoadIconW(import.host->instance(), MAKEINTRESOURCEW(kApplicationIconId)), background});
}

}  // namespace

void OpenImportWindow(ImportState& import) {
    // Only one import window exists at a time. A second open brings the first one forward.
    if (import.window) {
        SetForegroundWindow(import.window);
        return;
    }
    RegisterImportClass(import);
    import.checked = false;
    const int width = import.host->Scaled(800);
    const int height = import.host->Scaled(480);
    RECT panelRect{};
    if (import.host->owner()) GetWindowRect(import.host->owner(), &panelRect);
    // The window is centred on the panel's rectangle. With no owner, it is centred on the screen
    // origin instead.
    const int left = panelRect.left + (panelRect.right - panelRect.left - width) / 2;
    const int top = panelRect.top + (panelRect.bottom - panelRect.top - height) / 2;
    HWND window = CreateWindowExW(WS_EX_DLGMODALFRAME, kImportWindowClass, L"批量导入名单",
                                  WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, left, top, width, height, nullptr, nullptr,
                                  import.host->instance(), &import);
    if (!window) return;
    import.window = window;
    ShowWindow(window, SW_SHOW);
    SetFocus(GetDlgItem(window, kIdImportPasteBox));
}

void AddCheckedImport(ImportState& import) {
    const bool anyValid = std::any_of(import.results.begin(), import.results.end(),
                                      [](const ImportCheckResult& r) { return r.valid; });
    // Both a current check and at least one valid row are needed. Otherwise the click changes
    // nothing.
    if (!import.checked || !anyValid) return;  // nothing to add is no change
    const bool anyUnusable = std::any_of(import.results.begin(), import.results.end(),
                                         [](const ImportCheckResult& r) { return !r.valid; });
    // When some rows are unusable, the user confirms skipping them. Answering No leaves the window
    // and its results as they are.
    if (anyUnusable) {
        const int answer = MessageBoxW(import.window, L"部分行无法识别，将跳过这些行并加入其余名单。是否继续？",
                                       L"检查导入", MB_ICONQUESTION | MB_YESNO);
        if (answer != IDYES) return;
    }
    DonationList added;
    for (const ImportCheckResult& r : import.results) {
        // Only valid rows are copied, in their checked order. Example: with 5 results of which 3
        // are valid, 3 entries are added and the message reads "已批量加入 3 条".
        if (r.valid) added.push_back({r.name, r.amount});
    }
    AppendEntries(import.host->model(), import.host->views(), added, L"已批量加入 " + std::to_wstring(added.size()) + L" 条");
    // OnDestroy clears import.window, so the close is skipped once the window is gone.
    if (import.window) DestroyWindow(import.window);
}

void MarkImportCheckStale(ImportState& import) {
    // Nothing changes unless a window is open and a check is current.
    if (!import.window || !import.checked) return;
    import.checked = false;
    EnableWindow(GetDlgItem(import.window, kIdImportAddButton), FALSE);
    SetWindowTextW(GetDlgItem(import.window, kIdImportReportBox),
                   L"名单文件已被外部修改，检查结果已过时，请重新点击“检查名单”");
}

void LoadImportFile(ImportState& import, HWND window, const std::wstring& path) {
    // The name after the last backslash or slash is used in the report messages.
    const size_t slash = path.find_last_of(L"\\/");
    const std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
    HWND report = GetDlgItem(window, kIdImportReportBox);
    std::string bytes;
    // A failed read, or a result of TooLong or Empty, only sets the report. The paste box keeps
    // its text.
    if (!ReadWholeFile(path, bytes)) {
        SetWindowTextW(report, (L"无法读取文件 " + name + L"（可能正被其他程序占用）").c_str());
        return;
    }
    // The file is treated as CSV when its name ends in .csv, in any letter case.
    const bool csv = name.size() >= 4 && _wcsicmp(name.c_str() + name.size() - 4, L".csv") == 0;
    const ImportFileText file = ImportTextFromFile(bytes, csv, kImportTextLimit);
    switch (file.outcome) {
        case ImportFileOutcome::TooLong:
            SetWindowTextW(report, (L"文件 " + name + L" 超过 4194304 个字符，无法导入").c_str());
            return;
        case ImportFileOutcome::Empty: SetWindowTextW(report, (L"文件 " + name + L" 中没有名单").c_str()); return;
        case ImportFileOutcome::Read: break;
    }
    import.fillingFromFile = true;
    SetWindowTextW(GetDlgItem(window, kIdImportPasteBox), file.text.c_str());
    import.fillingFromFile = false;
    import.droppedColumnLines = file.linesWithMoreColumns;
    SetWindowTextW(report, (L"已读入文件 " + name + L"，请点击“检查名单”").c_str());
}

void OpenImportFile(ImportState& import, HWND window) {
    FileDialogRequest request;
    request.title = L"打开名单文件";
    // The filter is pairs of description and pattern, each ending in a null character, with one
    // more null at the end of the list.
    request.filter = L"CSV 文件 (*.csv)\0*.csv\0制表符分隔文本 (*.txt;*.tsv)\0*.txt;*.tsv\0所有文件 (*.*)\0*.*\0";
    const std::wstring path = AskFileToOpen(window, request);
    // An empty path means the dialog was cancelled.
    if (!path.empty()) LoadImportFile(import, window, path);
}

bool HandleImportWindowKey(ImportState& import, const MSG& m) {
    // GetKeyState is negative while Ctrl is held down. Ctrl+O is consumed and reported as handled
    // even when no import window is open.
    if (m.message != WM_KEYDOWN || m.wParam != 'O' || GetKeyState(VK_CONTROL) >= 0) return false;
    if (import.window) OpenImportFile(import, import.window);
    return true;
}
