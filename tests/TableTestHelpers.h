// Reading and driving the donation table and the panel's boxes in tests.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string>

#include "KeyInput.h"
#include "ProgramWindowsTest.h"
#include "platform/WindowText.h"
#include "ui/panel/PanelIds.h"

// Table tests run with the panel shown in front, so that focus and key routing behave as they do
// for the operator.
class TableTest : public ProgramWindowsTest {
protected:
    void SetUp() override {
        ProgramWindowsTest::SetUp();
        ShowWindow(g_app.panel->window, SW_SHOW);
        SetForegroundWindow(g_app.panel->window);
    }

    void TearDown() override {
        // Releases modifiers a failed test may have left held, so the next test's keyboard state
        // starts clean.
        SetKeyDown(VK_CONTROL, false);
        SetKeyDown(VK_SHIFT, false);
        ProgramWindowsTest::TearDown();
    }

    HWND Table() const { return Control(kIdDonationTable); }

    static std::wstring TextOf(HWND window) { return WindowText(window); }

    void Type(int id, const std::wstring& text) { SetWindowTextW(Control(id), text.c_str()); }

    // Focuses the control and presses the key there, as the operator would.
    void PressIn(HWND control, WPARAM key) {
        SetFocus(control);
        RouteKey(control, WM_KEYDOWN, key);
    }

    int RowCount() const { return static_cast<int>(SendMessageW(Table(), LVM_GETITEMCOUNT, 0, 0)); }

    std::wstring Cell(int row, int column) const {
        wchar_t text[256] = {};
        LVITEMW item{};
        item.iSubItem = column;
        item.pszText = text;
        item.cchTextMax = 256;
        // At most 255 characters plus the terminator are copied; longer cell text comes back cut
        // short.
        SendMessageW(Table(), LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
        return text;
    }

    void SelectRow(int row) {
        LVITEMW item{};
        item.stateMask = LVIS_SELECTED;
        item.state = LVIS_SELECTED;
        // stateMask limits the change to the selected bit, so rows that are already selected stay
        // selected.
        SendMessageW(Table(), LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    }

    bool IsRowSelected(int row) const {
        return SendMessageW(Table(), LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_SELECTED) != 0;
    }

    RECT CellRect(int row, int column) const {
        // On input, LVM_GETSUBITEMRECT reads `top` as the column and `left` as the kind of
        // rectangle; the result overwrites both.
        RECT r{LVIR_BOUNDS, column, 0, 0};
        SendMessageW(Table(), LVM_GETSUBITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
        return r;
    }

    void DoubleClickCell(int row, int column) {
        const RECT r = CellRect(row, column);
        // Uses the cell's centre: for a cell spanning x 10–110 and y 20–40, the click lands at
        // (60, 30) in the table's client coordinates.
        DoubleClickAt((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }

    void DoubleClickAt(int x, int y) {
        SendMessageW(Table(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(x, y));
        DrainMessages();
    }

    // The status text without its "  HH:MM:SS" ending.
    static std::wstring StatusWithoutTime() {
        const std::wstring& s = g_app.panel->statusText;
        // 10 is the two spaces plus "HH:MM:SS"; text shorter than that is returned unchanged.
        return s.size() >= 10 ? s.substr(0, s.size() - 10) : s;
    }

    static bool EndsWithTime(const std::wstring& s) {
        if (s.size() < 10 || s.compare(s.size() - 10, 2, L"  ") != 0) return false;
        // Offsets 2, 3, 5, 6, 8 and 9 within "  HH:MM:SS" must be digits, and the colons sit at
        // size−6 and size−3.
        for (size_t i : {2u, 3u, 5u, 6u, 8u, 9u}) {
            if (!iswdigit(s[s.size() - 10 + i])) return false;
        }
        return s[s.size() - 6] == L':' && s[s.size() - 3] == L':';
    }
};
