// How the donation table looks: its header in the panel's colours, and each
// row drawn whole in one pass, striped, with the selection kept visible
// when the focus is elsewhere.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <cstddef>
#include <string>

struct ControlPanel;

constexpr int kTableColumns = 3;  // number, name, amount

// What every row of one paint shares, read once when the paint begins.
struct RowPaint {
    int columnWidths[kTableColumns] = {};
    int padding = 0;
    bool tableFocused = false;
};

// The text of a table cell (0 number, 1 name, 2 amount) as the row shows it.
std::wstring CellText(const ControlPanel& panel, size_t row, int column);

// The table's custom draw: every row, whole.
LRESULT OnRowCustomDraw(ControlPanel& panel, NMLVCUSTOMDRAW& draw);

// The header is drawn by the panel's palette from now on.
void DrawTableHeaderInPanelColours(HWND table);
