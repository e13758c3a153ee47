#include "ui/panel/DonationTable.h"

#include "platform/EventLog.h"

#include <algorithm>
#include <system_error>

#include <commctrl.h>

#include "platform/WindowText.h"
#include "platform/Dpi.h"
#include "core/list/AmountText.h"
#include "core/list/DisplayText.h"
#include "ui/panel/CellEditor.h"
#include "ui/panel/ControlPanel.h"
#include "ui/panel/PanelColors.h"
#include "ui/panel/PanelIds.h"
#include "ui/panel/PanelPaint.h"
#include "ui/panel/TablePaint.h"
#include "platform/CommonControls.h"

namespace {

void SetRowState(HWND table, int row, UINT state, UINT mask) {
    LVITEMW item{};
    item.stateMask = mask;
    item.state = state;
    SendMessageW(table, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

// The selected rows, top to bottom. The table's search for the next selected
// row walks row by row, so it stops once it found as many as are selected:
// with none, or a few near the top, a long list costs nothing.
std::vector<int> SelectedRowNumbers(HWND table) {
    const size_t count = static_cast<size_t>(SendMessageW(table, LVM_GETSELECTEDCOUNT, 0, 0));
    std::vector<int> rows;
    rows.reserve(count);
    int row = -1;
    while (rows.size() < count &&
           (row = static_cast<int>(SendMessageW(table, LVM_GETNEXTITEM, static_cast<WPARAM>(row), LVNI_SELECTED))) >= 0) {
        rows.push_back(row);
    }
    return rows;
}

// The text of a cell, asked for by the table for its tooltips and searches.
LRESULT OnCellText(ControlPanel& panel, NMLVDISPINFOW& info) {
    LVITEMW& item = info.item;
    if (!(item.mask & LVIF_TEXT) || !item.pszText || item.cchTextMax <= 0) return 0;
    item.pszText[0] = L'\0';
    if (item.iItem < 0) return 0;
    const std::wstring text = CellText(panel, static_cast<size_t>(item.iItem), item.iSubItem);
    lstrcpynW(item.pszText, text.c_str(), item.cchTextMax);
    return 0;
}

void InsertColumn(ControlPanel& panel, HWND table, int index, const wchar_t* text, int format, int subItem) {
    LVCOLUMNW column{};
    column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
    column.fmt = format;
    column.cx = index == 0 ? 0 : S(panel, 140);
    column.pszText = const_cast<wchar_t*>(text);
    column.iSubItem = subItem;
    SendMessageW(table, LVM_INSERTCOLUMNW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&column));
}

// Typing in the table jumps to the next row whose name starts with the typed
// text (without regard to case); -1 when there is none.
LRESULT OnFindRow(ControlPanel& panel, const NMLVFINDITEMW& find) {
    if (!(find.lvfi.flags & (LVFI_STRING | LVFI_PARTIAL)) || !find.lvfi.psz) return -1;
    const std::wstring typed = find.lvfi.psz;
    const size_t rows = panel.tableRows.Count();
    if (typed.empty() || rows == 0) return -1;
    const size_t start = find.iStart >= 0 ? static_cast<size_t>(find.iStart) % rows : 0;
    for (size_t step = 0; step < rows; ++step) {
        const size_t row = (start + step) % rows;
        const size_t listIndex = panel.tableRows.ListIndexOf(row);
        if (listIndex >= panel.model.list.size()) continue;
        // In place: a letter typed into a long table may look through every row.
        const std::wstring_view name = panel.model.list.TextAt(listIndex).first;
        if (name.size() >= typed.size() &&
            CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, name.data(), static_cast<int>(typed.size()),
                           typed.c_str(), static_cast<int>(typed.size())) == CSTR_EQUAL) {
            return static_cast<LRESULT>(row);
        }
    }
    return -1;
}

// The double-clicked cell is found from the click point, which every list
// view reports, rather than from the subitem field.
LRESULT OnRowDoubleClick(ControlPanel& panel, const NMITEMACTIVATE& activate) {
    LVHITTESTINFO hit{};
    hit.pt = activate.ptAction;
    SendMessageW(activate.hdr.hwndFrom, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit));
    const int row = (hit.flags & LVHT_ONITEM) ? hit.iItem : -1;
    OpenCellEditor(panel, row, hit.iSubItem == 2 ? 2 : 1);
    return 0;
}

}  // namespace

HWND DonationTableWindow(ControlPanel& panel) {
    return panel.window ? GetDlgItem(panel.window, kIdDonationTable) : nullptr;
}

bool EntryMatchesQuery(const DonationEntry& entry, const std::wstring& shownAmount, const std::wstring& upperQuery) {
    std::wstring haystack;
    return TextMatchesQuery(haystack, entry.name, entry.amount, shownAmount, upperQuery);
}

std::wstring CountLabelText(size_t entries, size_t rows, bool searching) {
    std::wstring text = L"名单  " + std::to_wstring(entries) + L" 条";
    if (searching) text += L"  /  找到 " + std::to_wstring(rows) + L" 条";
    return text;
}

void SetUpDonationTable(ControlPanel& panel, HWND table) {
    DrawTableHeaderInPanelColours(table);
    const DWORD extended = LVS_EX_FULLROWSELECT | LVS_EX_LABELTIP | LVS_EX_DOUBLEBUFFER;
    SendMessageW(table, LVM_SETEXTENDEDLISTVIEWSTYLE, extended, extended);
    AttachRowImageList(panel);
    SendMessageW(table, LVM_SETBKCOLOR, 0, kPanelWhite);
    SendMessageW(table, LVM_SETTEXTBKCOLOR, 0, kPanelWhite);
    SendMessageW(table, LVM_SETTEXTCOLOR, 0, kPanelText);
    // A list view left-aligns whatever column sits at index 0; the
    // placeholder takes that place so that the number column can be centred.
    InsertColumn(panel, table, 0, L"", LVCFMT_LEFT, 0);
    InsertColumn(panel, table, 1, L"序号", LVCFMT_CENTER, 0);
    InsertColumn(panel, table, 2, L"姓名/公司(机构)名称", LVCFMT_CENTER, 1);
    InsertColumn(panel, table, 3, L"金额", LVCFMT_RIGHT, 2);
    SendMessageW(table, LVM_DELETECOLUMN, 0, 0);
}

void AttachRowImageList(ControlPanel& panel) {
    HWND table = DonationTableWindow(panel);
    if (!table) return;
    HIMAGELIST fresh = comctl::ImageList_Create(1, S(panel, 32), ILC_COLOR32, 1, 0);
    SendMessageW(table, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(fresh));
    panel.rowImages.reset(fresh);  // the old one goes now that the table no longer uses it
}

void DestroyRowImageList(ControlPanel& panel) {
    if (HWND table = DonationTableWindow(panel)) SendMessageW(table, LVM_SETIMAGELIST, LVSIL_SMALL, 0);
    panel.rowImages.reset();
}

void SetDonationTableColumnWidths(ControlPanel& panel, int b) {
    HWND table = DonationTableWindow(panel);
    if (!table) return;
    SendMessageW(table, LVM_SETCOLUMNWIDTH, 0, S(panel, 64));
    SendMessageW(table, LVM_SETCOLUMNWIDTH, 1, S(panel, std::max(120, b - 648)));
    SendMessageW(table, LVM_SETCOLUMNWIDTH, 2, S(panel, 144));
}

namespace {

struct SelectedRow {
    size_t row;
    size_t listIndex;
};

std::vector<SelectedRow> SelectedRows(ControlPanel& panel, HWND table) {
    std::vector<SelectedRow> selected;
    for (int row : SelectedRowNumbers(table)) {
        const size_t at = static_cast<size_t>(row);
        if (at < panel.tableRows.Count()) selected.push_back({at, panel.tableRows.ListIndexOf(at)});
    }
    return selected;
}

// What a search of the list as it stands looks for; when the rows shown
// already match a search the new one contains, only those can match it and
// only those are read.
SearchRequest SearchOf(const ControlPanel& panel, const std::wstring& upperQuery) {
    SearchRequest request;
    request.list = panel.model.list;  // shares the chunks: nothing is copied but their pointers
    request.upperQuery = upperQuery;
    request.thousands = panel.model.settings.thousandsSeparator;
    request.narrowing = !panel.searchedQuery.empty() && upperQuery.find(panel.searchedQuery) != std::wstring::npos;
    if (request.narrowing) {
        const TableRows& shown = panel.tableRows;
        request.among.reserve(shown.Count());
        for (size_t row = 0; row < shown.Count(); ++row) request.among.push_back(shown.ListIndexOf(row));
    }
    return request;
}

// Drops a search under way: the rows about to be made here replace it.
void DropBackgroundSearch(ControlPanel& panel) {
    if (!panel.searcher) return;
    panel.searcher->Cancel();
    ++panel.searchGeneration;  // a result already posted is no longer wanted
}

// The worker, made at the first search that needs it; none when the system
// gives no thread (said once in the log: the panel then searches at once).
ListSearcher* Searcher(ControlPanel& panel) {
    if (panel.searcher) return panel.searcher.get();
    static bool reported = false;
    HWND window = panel.window;
    try {
        panel.searcher = std::make_unique<ListSearcher>([window] { PostMessageW(window, kSearchDoneMessage, 0, 0); });
    } catch (const std::system_error& failure) {
        if (!reported) {
            LogEvent(L"搜索线程无法启动（错误 " + std::to_wstring(failure.code().value()) + L"），长名单的搜索改在界面线程进行");
        }
        reported = true;
    }
    return panel.searcher.get();
}

// Typing goes on at once; the table shows the rows once the worker found
// them. False when there is no worker to search.
bool StartBackgroundSearch(ControlPanel& panel, const std::wstring& upperQuery) {
    ListSearcher* searcher = Searcher(panel);
    if (!searcher) return false;
    SearchRequest request = SearchOf(panel, upperQuery);
    if (++panel.searchGeneration == 0) ++panel.searchGeneration;  // 0 means none
    request.generation = panel.searchGeneration;
    panel.searchingQuery = upperQuery;
    searcher->Start(std::move(request));
    return true;
}

// The selection is kept by list position, whatever entry stands there now:
// only rows whose position moved or went change their state. `selected` was
// read before the rows changed; `setCount` gives the table its new count.
template <typename SetCount>
void KeepSelection(ControlPanel& panel, HWND table, const std::vector<SelectedRow>& selected, SetCount setCount) {
    const size_t rows = panel.tableRows.Count();
    for (const SelectedRow& was : selected) {
        if (panel.tableRows.RowOf(was.listIndex) != was.row) SetRowState(table, static_cast<int>(was.row), 0, LVIS_SELECTED);
    }
    const int focused = static_cast<int>(SendMessageW(table, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
    if (focused >= 0 && static_cast<size_t>(focused) >= rows) SetRowState(table, focused, 0, LVIS_FOCUSED);
    setCount();
    for (const SelectedRow& was : selected) {
        const size_t now = panel.tableRows.RowOf(was.listIndex);
        if (now != was.row && now != TableRows::kNoRow) SetRowState(table, static_cast<int>(now), LVIS_SELECTED, LVIS_SELECTED);
    }
}

// Marks the rows in view that show the changed entries (and the space below
// the last row, which a shorter list leaves empty) for repainting.
void InvalidateChangedRows(ControlPanel& panel, HWND table, ListSpan changed, bool searching) {
    RECT client{};
    GetClientRect(table, &client);
    if (searching || changed.first == 0) {
        InvalidateRect(table, nullptr, FALSE);
        return;
    }
    const size_t top = static_cast<size_t>(std::max<LRESULT>(0, SendMessageW(table, LVM_GETTOPINDEX, 0, 0)));
    const size_t perPage = static_cast<size_t>(std::max<LRESULT>(0, SendMessageW(table, LVM_GETCOUNTPERPAGE, 0, 0))) + 1;
    const size_t first = std::max(changed.first, top);
    if (first >= top + perPage) return;  // below what the table shows
    const size_t last = std::min(changed.last, top + perPage);
    if (last < first) return;  // above what the table shows
    RECT from{LVIR_BOUNDS, 0, 0, 0};
    SendMessageW(table, LVM_GETITEMRECT, first, reinterpret_cast<LPARAM>(&from));
    RECT to{LVIR_BOUNDS, 0, 0, 0};
    const bool toEnd = changed.last == ListSpan::kToTheEnd || last >= panel.tableRows.Count();
    if (!toEnd) SendMessageW(table, LVM_GETITEMRECT, last, reinterpret_cast<LPARAM>(&to));
    const RECT rows{client.left, std::max(client.top, from.top), client.right, toEnd ? client.bottom : to.bottom};
    InvalidateRect(table, &rows, FALSE);
}

// What beside the table shows the list: the count label, the undo and redo
// buttons, the count in the status strip and the preview's first entry.
void ShowListAroundTable(ControlPanel& panel, bool searching) {
    const std::wstring label = CountLabelText(panel.model.list.size(), panel.tableRows.Count(), searching);
    HWND countLabel = GetDlgItem(panel.window, kIdCountLabel);
    if (WindowText(countLabel) != label) SetWindowTextW(countLabel, label.c_str());
    // A focused button that greys itself out would leave the keyboard with
    // nothing: what is typed next goes to the name box instead.
    HWND undo = GetDlgItem(panel.window, kIdUndoButton);
    HWND redo = GetDlgItem(panel.window, kIdRedoButton);
    HWND focus = GetFocus();
    const bool keyboardOnButton = focus && (focus == undo || focus == redo);
    EnableWindow(undo, !panel.model.undoHistory.undo.empty());
    EnableWindow(redo, !panel.model.undoHistory.redo.empty());
    if (keyboardOnButton && !IsWindowEnabled(focus)) {
        if (HWND nameBox = GetDlgItem(panel.window, kIdNameBox)) SetFocus(nameBox);
    }

    if (panel.shownEntryCount != panel.model.list.size()) {
        panel.shownEntryCount = panel.model.list.size();
        RECT client{};
        GetClientRect(panel.window, &client);
        const RECT count = EntryCountRect(client.right, client.bottom, panel.dpiScale);
        InvalidateRect(panel.window, &count, FALSE);
    }
    const bool first = !panel.model.list.empty();
    if (first != panel.previewShowsEntry || (first && !(panel.previewEntry == panel.model.list.front()))) {
        panel.previewShowsEntry = first;
        panel.previewEntry = first ? panel.model.list.front() : DonationEntry{};
        if (HWND preview = GetDlgItem(panel.window, kIdPreviewPane)) InvalidateRect(preview, nullptr, FALSE);
    }
}

// While the table takes a new count and scroll position it would redraw its
// scroll bar at every step, on the spot: under Wine's themed scroll bar a few
// milliseconds a time, four times for one typed entry. Meanwhile the table
// is marked hidden with the system's own switch (not the list view's, which
// would count its scroll bars again on the way back), and then repainted
// once, frame and header included.
class QuietTable {
public:
    explicit QuietTable(HWND table) : table_(table), quiet_((GetWindowLongW(table, GWL_STYLE) & WS_VISIBLE) != 0) {
        if (quiet_) DefWindowProcW(table_, WM_SETREDRAW, FALSE, 0);
    }
    QuietTable(const QuietTable&) = delete;
    QuietTable& operator=(const QuietTable&) = delete;
    ~QuietTable() {
        if (!quiet_) return;
        DefWindowProcW(table_, WM_SETREDRAW, TRUE, 0);
        RedrawWindow(table_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    }

private:
    HWND table_;
    bool quiet_;
};

// The new count (when it changed) and the scroll position, quietly when
// either moves; true when the table is then to be repainted whole.
bool SetCountAndPosition(ControlPanel& panel, HWND table, const std::vector<SelectedRow>& selected, size_t rowsBefore,
                         int top, size_t shown) {
    const size_t rows = panel.tableRows.Count();
    // The same count again would still redraw the scroll bar.
    const bool countChanged = rows != rowsBefore || rows != static_cast<size_t>(SendMessageW(table, LVM_GETITEMCOUNT, 0, 0));
    const size_t shownRow = shown == ListSpan::kNone ? TableRows::kNoRow : panel.tableRows.RowOf(shown);
    if (!countChanged && shownRow == TableRows::kNoRow) return false;
    QuietTable quiet(table);
    KeepSelection(panel, table, selected, [&] {
        // The scroll position stays; the table only clamps it to the new rows.
        if (countChanged) SendMessageW(table, LVM_SETITEMCOUNT, rows, LVSICF_NOSCROLL | LVSICF_NOINVALIDATEALL);
    });
    // Fewer rows may move the view; it stays at the row it showed on top.
    if (rows < rowsBefore && top >= 0 && static_cast<size_t>(top) < rows) {
        SendMessageW(table, LVM_ENSUREVISIBLE, static_cast<WPARAM>(top), FALSE);
    }
    if (shownRow != TableRows::kNoRow) SendMessageW(table, LVM_ENSUREVISIBLE, static_cast<WPARAM>(shownRow), FALSE);
    return true;
}

// Shows rows for `upperQuery` (every entry when it is empty, else `found`)
// in the table; `onlySearchChanged` when the list is the one the rows before
// were made from.
void ShowRows(ControlPanel& panel, const std::wstring& upperQuery, std::vector<size_t> found, ListSpan changed,
              bool onlySearchChanged) {
    HWND table = DonationTableWindow(panel);
    const int top = static_cast<int>(SendMessageW(table, LVM_GETTOPINDEX, 0, 0));
    const std::vector<SelectedRow> selected = SelectedRows(panel, table);
    const size_t rowsBefore = panel.tableRows.Count();
    if (upperQuery.empty()) {
        panel.tableRows.ShowAll(panel.model.list.size());
    } else {
        panel.tableRows.ShowOnly(std::move(found));
    }
    const bool newSearch = onlySearchChanged && !upperQuery.empty() && upperQuery != panel.searchedQuery;
    panel.searchedQuery = upperQuery;
    if (!SetCountAndPosition(panel, table, selected, rowsBefore, top, changed.shown)) {
        KeepSelection(panel, table, selected, [] {});
        InvalidateChangedRows(panel, table, changed, !upperQuery.empty());
    }
    // The hits are read from the first, wherever the whole list was scrolled to.
    if (newSearch && panel.tableRows.Count() > 0) SendMessageW(table, LVM_ENSUREVISIBLE, 0, FALSE);
    ShowListAroundTable(panel, !upperQuery.empty());
}

// The table's rows for the search text and the list as they are now;
// `onlySearchChanged` when the list is the one the rows were made from. A
// search typed into a long list runs on the worker; a list change makes its
// rows here, so that they always belong to the list as it stands.
void Refill(ControlPanel& panel, ListSpan changed, bool onlySearchChanged) {
    HWND table = DonationTableWindow(panel);
    if (!table || !panel.panelReady) return;
    const std::wstring query = UpperAscii(WindowText(GetDlgItem(panel.window, kIdSearchBox)));
    if (!query.empty() && onlySearchChanged && panel.model.list.size() >= panel.searchInBackgroundFrom &&
        StartBackgroundSearch(panel, query)) {
        return;
    }
    DropBackgroundSearch(panel);
    std::vector<size_t> found;
    if (!query.empty()) {
        SearchRequest request = SearchOf(panel, query);
        request.narrowing = request.narrowing && onlySearchChanged;
        found = std::move(*FindMatchingEntries(request, nullptr));
    }
    ShowRows(panel, query, std::move(found), changed, onlySearchChanged);
}

}  // namespace

void RefreshDonationTable(ControlPanel& panel, ListSpan changed) { Refill(panel, changed, false); }

void SearchDonationTable(ControlPanel& panel) { Refill(panel, ListSpan::Whole(), true); }

void ShowBackgroundSearch(ControlPanel& panel) {
    if (!panel.searcher || !DonationTableWindow(panel)) return;
    std::optional<SearchResult> result = panel.searcher->TakeResult();
    if (!result || result->generation != panel.searchGeneration) return;
    ShowRows(panel, panel.searchingQuery, std::move(result->found), ListSpan::Whole(), true);
}

std::vector<size_t> SelectedListIndices(ControlPanel& panel) {
    std::vector<size_t> indices;
    HWND table = DonationTableWindow(panel);
    if (!table) return indices;
    for (int row : SelectedRowNumbers(table)) {
        if (static_cast<size_t>(row) < panel.tableRows.Count()) indices.push_back(panel.tableRows.ListIndexOf(static_cast<size_t>(row)));
    }
    return indices;
}

void DeselectAllRows(ControlPanel& panel) {
    if (HWND table = DonationTableWindow(panel)) SetRowState(table, -1, 0, LVIS_SELECTED);
}

void SelectAllRows(ControlPanel& panel) {
    if (HWND table = DonationTableWindow(panel)) SetRowState(table, -1, LVIS_SELECTED, LVIS_SELECTED);
}

void EditSelectedRow(ControlPanel& panel) {
    HWND table = DonationTableWindow(panel);
    if (!table) return;
    const int row = static_cast<int>(SendMessageW(table, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    if (row >= 0) OpenCellEditor(panel, row, 1);
}

LRESULT OnDonationTableNotify(ControlPanel& panel, NMHDR& header) {
    switch (header.code) {
        case NM_DBLCLK: return OnRowDoubleClick(panel, reinterpret_cast<const NMITEMACTIVATE&>(header));
        case NM_CUSTOMDRAW: return OnRowCustomDraw(panel, reinterpret_cast<NMLVCUSTOMDRAW&>(header));
        case LVN_GETDISPINFOW: return OnCellText(panel, reinterpret_cast<NMLVDISPINFOW&>(header));
        case LVN_ODFINDITEMW: return OnFindRow(panel, reinterpret_cast<const NMLVFINDITEMW&>(header));
        default: return 0;
    }
}
