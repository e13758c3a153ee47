#include "ui/panel/DonationTable.h"

#include <algorithm>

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
#include "platform/CommonControls.h"

namespace {

constexpr UINT_PTR kHeaderSubclassId = 2;
constexpr int kTableColumns = 3;  // number, name, amount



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

// The text of a table cell (0 number, 1 name, 2 amount) as the row shows it.
std::wstring CellText(const ControlPanel& panel, size_t row, int column) {
    if (row >= panel.tableRows.Count()) return {};
    const size_t listIndex = panel.tableRows.ListIndexOf(row);
    if (listIndex >= panel.model.list.size()) return {};
    const DonationEntry& entry = panel.model.list[listIndex];
    switch (column) {
        case 0: return std::to_wstring(listIndex + 1);
        case 1: return DisplayCut(entry.name, kTableTextLimit);
        case 2:
            return DisplayCut(FormatAmountForDisplay(DisplayCut(entry.amount, kTableTextLimit),
                                                     panel.model.settings.thousandsSeparator),
                              kTableTextLimit);
        default: return {};
    }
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

LRESULT DrawHeaderItem(ControlPanel& panel, NMCUSTOMDRAW& draw) {
    wchar_t text[129] = {};
    HDITEMW item{};
    item.mask = HDI_TEXT;
    item.pszText = text;
    item.cchTextMax = 128;
    SendMessageW(draw.hdr.hwndFrom, HDM_GETITEMW, draw.dwItemSpec, reinterpret_cast<LPARAM>(&item));

    HDC dc = draw.hdc;
    RECT r = draw.rc;
    UniqueBrush fill(CreateSolidBrush((draw.uItemState & CDIS_HOT) ? kTableHeaderHot : kTableHeader));
    FillRect(dc, &r, fill.get());
    UniqueBrush line(CreateSolidBrush(kPanelDivider));
    RECT bottom{r.left, r.bottom - 1, r.right, r.bottom};
    RECT right{r.right - 1, r.top, r.right, r.bottom};
    FillRect(dc, &bottom, line.get());
    FillRect(dc, &right, line.get());

    r.left += S(panel, 4);
    r.right -= S(panel, 4);
    SelectedObject font(dc, panel.uiFont.get());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, kPanelText);
    DrawTextW(dc, text, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    return CDRF_SKIPDEFAULT;
}

// The table's header is drawn by the panel's palette; everything else passes.
LRESULT CALLBACK TableSubclassProc(HWND table, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR) {
    ControlPanel* owner = PanelOf(table);
    if (!owner) return comctl::DefSubclassProc(table, message, wParam, lParam);
    ControlPanel& panel = *owner;
    if (message == WM_NOTIFY) {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        if (header->code == NM_CUSTOMDRAW &&
            header->hwndFrom == reinterpret_cast<HWND>(SendMessageW(table, LVM_GETHEADER, 0, 0))) {
            auto* draw = reinterpret_cast<NMCUSTOMDRAW*>(lParam);
            if (draw->dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
            if (draw->dwDrawStage == CDDS_ITEMPREPAINT) return DrawHeaderItem(panel, *draw);
            return CDRF_DODEFAULT;
        }
    } else if (message == WM_NCDESTROY) {
        comctl::RemoveWindowSubclass(table, TableSubclassProc, id);
    }
    return comctl::DefSubclassProc(table, message, wParam, lParam);
}

struct RowColours {
    COLORREF text;
    COLORREF back;
};

// A selected row keeps the table's highlight while the table has the focus;
// without it the system's pale grey all but vanishes on the striped rows, so
// a selection the operator can still delete shows in a colour of its own.
RowColours ColoursOfRow(HWND table, size_t row, bool tableFocused) {
    const UINT state = static_cast<UINT>(SendMessageW(table, LVM_GETITEMSTATE, row, LVIS_SELECTED));
    if (state & LVIS_SELECTED) {
        if (tableFocused) return {GetSysColor(COLOR_HIGHLIGHTTEXT), GetSysColor(COLOR_HIGHLIGHT)};
        return {kPanelText, kTableSelectedUnfocused};
    }
    return {kPanelText, (row % 2 == 0) ? kPanelWhite : kTableOddRow};
}

// What every row of one paint shares, read once when the paint begins.
struct RowPaint {
    int columnWidths[kTableColumns] = {};
    int padding = 0;
    bool tableFocused = false;
};

RowPaint RowPaintOf(ControlPanel& panel, HWND table) {
    RowPaint paint;
    for (int column = 0; column < kTableColumns; ++column) {
        paint.columnWidths[column] = static_cast<int>(SendMessageW(table, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column), 0));
    }
    paint.padding = S(panel, 6);
    paint.tableFocused = GetFocus() == table;
    return paint;
}

// A row is drawn here whole, in one pass, with the font the table selected:
// the list view's own drawing with a notification per cell costs several
// times as much per row, and Wine's list view left-aligns the first column
// whatever its format.
LRESULT DrawRow(ControlPanel& panel, const RowPaint& paint, NMLVCUSTOMDRAW& draw) {
    HWND table = draw.nmcd.hdr.hwndFrom;
    const size_t row = static_cast<size_t>(draw.nmcd.dwItemSpec);
    RECT bounds{LVIR_BOUNDS, 0, 0, 0};
    if (!SendMessageW(table, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&bounds))) return CDRF_DODEFAULT;
    const RowColours colours = ColoursOfRow(table, row, paint.tableFocused);
    HDC dc = draw.nmcd.hdc;
    SetDCBrushColor(dc, colours.back);
    FillRect(dc, &bounds, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colours.text);
    static constexpr UINT kAlign[kTableColumns] = {DT_CENTER, DT_CENTER, DT_RIGHT};
    int left = bounds.left;
    for (int column = 0; column < kTableColumns; ++column) {
        const int width = paint.columnWidths[column];
        RECT cell{left + paint.padding, bounds.top, left + width - paint.padding, bounds.bottom};
        left += width;
        if (cell.right <= cell.left) continue;
        const std::wstring text = CellText(panel, row, column);
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &cell,
                  kAlign[column] | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
    if ((draw.nmcd.uItemState & CDIS_FOCUS) && paint.tableFocused) DrawFocusRect(dc, &bounds);
    return CDRF_SKIPDEFAULT;
}

LRESULT OnRowCustomDraw(ControlPanel& panel, NMLVCUSTOMDRAW& draw) {
    static RowPaint paint;  // one table draws at a time, on the window thread
    const DWORD stage = draw.nmcd.dwDrawStage;
    if (stage == CDDS_PREPAINT) {
        paint = RowPaintOf(panel, draw.nmcd.hdr.hwndFrom);
        return CDRF_NOTIFYITEMDRAW;
    }
    if (stage == CDDS_ITEMPREPAINT) return DrawRow(panel, paint, draw);
    return CDRF_DODEFAULT;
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
        const std::wstring& name = panel.model.list[listIndex].name;
        if (name.size() >= typed.size() &&
            CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, name.c_str(), static_cast<int>(typed.size()),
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
    if (upperQuery.empty()) return true;
    const std::wstring haystack = UpperAscii(entry.name + L" " + entry.amount + L" " + shownAmount);
    return haystack.find(upperQuery) != std::wstring::npos;
}

std::wstring CountLabelText(size_t entries, size_t rows, bool searching) {
    std::wstring text = L"名单  " + std::to_wstring(entries) + L" 条";
    if (searching) text += L"  /  找到 " + std::to_wstring(rows) + L" 条";
    return text;
}

void SetUpDonationTable(ControlPanel& panel, HWND table) {
    comctl::SetWindowSubclass(table, TableSubclassProc, kHeaderSubclassId, 0);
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

// The list indices the search text finds, ascending.
std::vector<size_t> MatchingEntries(const ControlPanel& panel, const std::wstring& upperQuery) {
    std::vector<size_t> found;
    const DonationList& list = panel.model.list;
    for (size_t i = 0; i < list.size(); ++i) {
        const std::wstring shown = FormatAmountForDisplay(list[i].amount, panel.model.settings.thousandsSeparator);
        if (EntryMatchesQuery(list[i], shown, upperQuery)) found.push_back(i);
    }
    return found;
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
    EnableWindow(GetDlgItem(panel.window, kIdUndoButton), !panel.model.undoHistory.undo.empty());
    EnableWindow(GetDlgItem(panel.window, kIdRedoButton), !panel.model.undoHistory.redo.empty());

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

}  // namespace

void RefreshDonationTable(ControlPanel& panel, ListSpan changed) {
    HWND table = DonationTableWindow(panel);
    if (!table || !panel.panelReady) return;
    const std::wstring query = UpperAscii(WindowText(GetDlgItem(panel.window, kIdSearchBox)));
    const int top = static_cast<int>(SendMessageW(table, LVM_GETTOPINDEX, 0, 0));
    const std::vector<SelectedRow> selected = SelectedRows(panel, table);

    const size_t rowsBefore = panel.tableRows.Count();
    if (query.empty()) {
        panel.tableRows.ShowAll(panel.model.list.size());
    } else {
        panel.tableRows.ShowOnly(MatchingEntries(panel, query));
    }
    const size_t rows = panel.tableRows.Count();
    KeepSelection(panel, table, selected, [&] {
        // A new count redraws the table's scroll bar, which is worth sparing.
        // The scroll position stays; the table only clamps it to the new rows.
        const bool countChanged = rows != rowsBefore || rows != static_cast<size_t>(SendMessageW(table, LVM_GETITEMCOUNT, 0, 0));
        if (countChanged) SendMessageW(table, LVM_SETITEMCOUNT, rows, LVSICF_NOSCROLL | LVSICF_NOINVALIDATEALL);
    });
    if (top >= 0 && static_cast<size_t>(top) < rows) SendMessageW(table, LVM_ENSUREVISIBLE, static_cast<WPARAM>(top), FALSE);
    InvalidateChangedRows(panel, table, changed, !query.empty());
    ShowListAroundTable(panel, !query.empty());
}

void ScrollDonationTableTo(ControlPanel& panel, size_t listIndex) {
    HWND table = DonationTableWindow(panel);
    if (!table) return;
    // An entry the search filter hides has no row and nothing moves.
    const size_t row = panel.tableRows.RowOf(listIndex);
    if (row != TableRows::kNoRow) SendMessageW(table, LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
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
