// The donation table of the control panel: the list shown row by row, with
// the search narrowing what is shown and the selection kept by list index.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "commands/Views.h"
#include "core/list/DisplayText.h"
#include "core/list/DonationList.h"

struct ControlPanel;

// The table window of the control panel, or null.
HWND DonationTableWindow(ControlPanel& panel);

// Set-up of the freshly created table: header drawing, styles, row height,
// colours and the three columns.
void SetUpDonationTable(ControlPanel& panel, HWND table);

// Gives the table a row image list for the current DPI (the old one goes
// after the new one is attached); destroyed with the panel.
void AttachRowImageList(ControlPanel& panel);
void DestroyRowImageList(ControlPanel& panel);

// Column widths for the panel's logical client width b.
void SetDonationTableColumnWidths(ControlPanel& panel, int b);

// Refills the table (and the panel's tableRows) from the list and the search
// text, repainting the rows of `changed` that are in view and bringing the
// row of `changed.shown` into view (an entry the filter hides has none).
void RefreshDonationTable(ControlPanel& panel, ListSpan changed = ListSpan::Whole());
// The same after the operator changed the search text, the list as it was:
// a longer search looks only among the rows the shorter one found.
void SearchDonationTable(ControlPanel& panel);

// Shows the rows of the search that ran on the searcher's worker, when it is
// still the newest and the list has not changed since it started.
void ShowBackgroundSearch(ControlPanel& panel);

// List indices of the selected rows, top to bottom.
std::vector<size_t> SelectedListIndices(ControlPanel& panel);
void DeselectAllRows(ControlPanel& panel);
void SelectAllRows(ControlPanel& panel);

// F2: edits the name of the topmost selected row.
void EditSelectedRow(ControlPanel& panel);

// Double-click and custom draw of the table's rows.
LRESULT OnDonationTableNotify(ControlPanel& panel, NMHDR& header);

// Whether an entry shown as `shownAmount` matches an upper-cased query.
bool EntryMatchesQuery(const DonationEntry& entry, const std::wstring& shownAmount, const std::wstring& upperQuery);
// "名单  N 条", with "  /  找到 M 条" while a search is active.
std::wstring CountLabelText(size_t entries, size_t rows, bool searching);
