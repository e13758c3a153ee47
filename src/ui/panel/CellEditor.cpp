/*
 * Lays an edit control over one table cell so an entry's name or amount can be edited in place,
 * and steps that editor from cell to cell. The editor records the entry by its list index and
 * column rather than by table row, so MoveCellEditor looks the row up again after committing
 * before it picks the neighbouring cell.
 */
#include "ui/panel/CellEditor.h"

#include <algorithm>

#include <windows.h>
#include <commctrl.h>

#include "ui/panel/ControlPanel.h"
#include "platform/Dpi.h"
#include "ui/panel/ListEditing.h"
#include "ui/panel/DonationTable.h"
#include "ui/panel/PanelChildren.h"
#include "ui/panel/PanelIds.h"

namespace {

// The cell's rectangle (columns 1 and 2) in the panel's client coordinates.
bool CellRect(ControlPanel& panel, HWND table, int row, int column, RECT& rect) {
    // LVM_GETSUBITEMRECT reads the subitem from `top` and the part to measure from `left`, so the
    // rectangle is primed that way before the call.
    rect = RECT{LVIR_BOUNDS, column, 0, 0};
    if (!SendMessageW(table, LVM_GETSUBITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rect))) return false;
    // The two corners are mapped from the table's coordinates to the panel's, because the editor
    // is made as a child of the panel, not of the table.
    MapWindowPoints(table, panel.window, reinterpret_cast<POINT*>(&rect), 2);
    return true;
}

int RowOfListIndex(ControlPanel& panel, size_t listIndex) {
    const size_t row = panel.tableRows.RowOf(listIndex);
    // kNoRow turns into -1, which MoveCellEditor takes as "the entry is not shown, open nothing".
    return row == TableRows::kNoRow ? -1 : static_cast<int>(row);
}

}  // namespace

CellPosition NextCell(CellPosition from, bool backwards) {
    // Forward, column 1 goes to column 2 of the same row and column 2 wraps to column 1 of the
    // next row: {3,2} gives {4,1}. Backward mirrors it: {3,1} gives {2,2}. A row past either end
    // is refused later by OpenCellEditor's range check.
    if (!backwards) return from.column == 1 ? CellPosition{from.row, 2} : CellPosition{from.row + 1, 1};
    return from.column == 2 ? CellPosition{from.row, 1} : CellPosition{from.row - 1, 2};
}

void OpenCellEditor(ControlPanel& panel, int row, int column) {
    CommitCellEdit(panel, false);
    HWND table = DonationTableWindow(panel);
    if (!table || row < 0 || static_cast<size_t>(row) >= panel.tableRows.Count()) return;
    RECT cell{};
    if (!CellRect(panel, table, row, column, cell)) return;
    const size_t listIndex = panel.tableRows.ListIndexOf(static_cast<size_t>(row));
    // A row whose list index is out of the model's range opens nothing, even though the row itself
    // was in range.
    if (listIndex >= panel.model.list.size()) return;
    panel.editedColumn = column;
    panel.editedListIndex = listIndex;

    const DonationEntry& entry = panel.model.list[listIndex];
    const std::wstring& text = column == 2 ? entry.amount : entry.name;
    const DWORD align = column == 2 ? ES_RIGHT : ES_CENTER;
    HWND editor = CreatePanelChild(panel, panel.window, L"EDIT", L"", ES_AUTOHSCROLL | align, kIdCellEditor);
    if (!editor) return;
    // An edit control takes 32,767 characters unless told otherwise: a longer
    // name would come back cut when the edit is committed.
    SendMessageW(editor, EM_SETLIMITTEXT, 0, 0);
    SetWindowTextW(editor, text.c_str());
    panel.cellEditor = editor;
    // The editor is at least 30 logical pixels high, 45 at dpiScale 1.5, even when the cell is
    // shorter.
    const int height = std::max(ScaleLogical(30, panel.dpiScale), static_cast<int>(cell.bottom - cell.top));
    SetWindowPos(editor, HWND_TOP, cell.left, cell.top, cell.right - cell.left, height, SWP_SHOWWINDOW);
    SetFocus(editor);
    // Selecting 0 to -1 selects all the text, so typing replaces the old value.
    SendMessageW(editor, EM_SETSEL, 0, -1);
}

void MoveCellEditor(ControlPanel& panel, bool backwards) {
    const int column = panel.editedColumn;
    const size_t listIndex = panel.editedListIndex;
    // The column and list index are copied first because the commit runs before the next cell is
    // worked out from them.
    CommitCellEdit(panel, false);
    const int row = RowOfListIndex(panel, listIndex);
    if (row < 0) return;
    const CellPosition next = NextCell({row, column}, backwards);
    OpenCellEditor(panel, next.row, next.column);
}
