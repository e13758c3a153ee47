/*
 * Fills one OPENFILENAMEW from a request and runs the open or save dialog; the two public
 * functions only choose the mode.
 */
#include "ui/FileDialogs.h"

#include <commdlg.h>

#include <vector>

#include "platform/CommonControls.h"

namespace {

std::wstring Ask(HWND owner, const FileDialogRequest& request, bool save) {
    // Room for a long path: the dialog cuts nothing that fits.
    std::vector<wchar_t> file(32768, L'\0');
    // lstrcpynW copies at most size minus one characters and terminates the result; a null
    // suggested name becomes an empty one.
    lstrcpynW(file.data(), request.suggestedName ? request.suggestedName : L"", static_cast<int>(file.size()));
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = request.filter;
    // Filter indices start at 1, so the first text and pattern pair is selected.
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    dialog.lpstrDefExt = request.defaultExtension;
    dialog.lpstrTitle = request.title;
    dialog.Flags = OFN_PATHMUSTEXIST | OFN_EXPLORER | OFN_NOCHANGEDIR |
                   (save ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
    const BOOL chosen = save ? comdlg::GetSaveFileNameW(&dialog) : comdlg::GetOpenFileNameW(&dialog);
    // Cancelling, or a failing dialog, gives an empty string.
    return chosen ? std::wstring(file.data()) : std::wstring();
}

}  // namespace

std::wstring AskFileToSave(HWND owner, const FileDialogRequest& request) { return Ask(owner, request, true); }
std::wstring AskFileToOpen(HWND owner, const FileDialogRequest& request) { return Ask(owner, request, false); }
