#include "ui/panel/TablePaint.h"

#include <commctrl.h>

#include "core/list/AmountText.h"
#include "core/list/DisplayText.h"
#include "platform/WindowSubclass.h"
#include "platform/Dpi.h"
#include "ui/panel/ControlPanel.h"
#include "ui/panel/PanelColors.h"

// The text of a table cell (0 number, 1 name, 2 amount) as the row shows it.
std::wstring CellText(const ControlPanel& panel, size_t row, int column) {
    if (row >= panel.tableRows.Count()) return {};
    const size_t listIndex = panel.tableRows.ListIndexOf(row);
    if (listIndex >= panel.model.list.size()) return {};
    const auto [name, amount] = panel.model.list.TextAt(listIndex);  // read in place, as every paint does
    switch (column) {
        case 0: return std::to_wstring(listIndex + 1);
        case 1: return DisplayCut(name, kTableTextLimit);
        case 2:
            return DisplayCut(FormatAmountForDisplay(DisplayCut(amount, kTableTextLimit),
                                                     panel.model.settings.thousandsSeparator),
                              kTableTextLimit);
        default: return {};
    }
}

namespace {

constexpr UINT_PTR kHeaderSubclassId = 2;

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
LRESULT CALLBACK TableSubclassProc(HWND table, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    if (message == WM_NOTIFY) {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        ControlPanel* owner = header->code == NM_CUSTOMDRAW ? PanelOf(table) : nullptr;
        if (owner && header->hwndFrom == reinterpret_cast<HWND>(SendMessageW(table, LVM_GETHEADER, 0, 0))) {
            auto* draw = reinterpret_cast<NMCUSTOMDRAW*>(lParam);
            if (draw->dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
            if (draw->dwDrawStage == CDDS_ITEMPREPAINT) return DrawHeaderItem(*owner, *draw);
            return CDRF_DODEFAULT;
        }
    }
    return CallNextWindowProc(table, message, wParam, lParam);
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

}  // namespace

LRESULT OnRowCustomDraw(ControlPanel& panel, NMLVCUSTOMDRAW& draw) {
    const DWORD stage = draw.nmcd.dwDrawStage;
    if (stage == CDDS_PREPAINT) {
        panel.rowPaint = RowPaintOf(panel, draw.nmcd.hdr.hwndFrom);
        return CDRF_NOTIFYITEMDRAW;
    }
    if (stage == CDDS_ITEMPREPAINT) return DrawRow(panel, panel.rowPaint, draw);
    return CDRF_DODEFAULT;
}

void DrawTableHeaderInPanelColours(HWND table) { AddWindowSubclass(table, TableSubclassProc, kHeaderSubclassId, 0); }

