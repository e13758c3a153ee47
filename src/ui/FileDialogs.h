// The common open and save dialogs as the program asks them: a path, or
// empty when the operator cancelled. The working folder never changes.
#pragma once

#include <windows.h>

#include <string>

struct FileDialogRequest {
    const wchar_t* title = nullptr;            // null: the system's own
    const wchar_t* filter = nullptr;           // pairs of text and pattern, each ending in \0
    const wchar_t* suggestedName = L"";
    const wchar_t* defaultExtension = nullptr;  // added to a name typed without one
};

std::wstring AskFileToSave(HWND owner, const FileDialogRequest& request);
std::wstring AskFileToOpen(HWND owner, const FileDialogRequest& request);
