// What the import window needs from the window that opens it (the control
// panel): the list and its views, its place and look, and the panel's own
// controls and buttons, so that both windows look and behave alike. The
// panel implements it; the import window never reaches into the panel.
#pragma once

#include <windows.h>

struct Model;
struct Views;

struct ImportHost {
    virtual Model& model() = 0;
    virtual Views& views() = 0;
    // The window the import window centres on and comes back to.
    virtual HWND owner() = 0;
    virtual HINSTANCE instance() = 0;
    // Logical pixels at the owner's DPI.
    virtual int Scaled(int logical) = 0;
    virtual double scale() = 0;
    // The brush behind the window's labels (not owned).
    virtual HBRUSH labelBrush() = 0;
    // A control as the panel makes its own (font, theme, focus rules).
    virtual HWND CreateControl(HWND parent, const wchar_t* className, const wchar_t* text, DWORD style, int id) = 0;
    // WM_DRAWITEM of one of the window's push buttons, drawn as the panel's.
    virtual void DrawButton(const DRAWITEMSTRUCT& item) = 0;
    virtual ~ImportHost() = default;
};
