/*
 * Looks up the comctl32.dll and comdlg32.dll functions the program calls, once per library on the
 * first call that needs them, and forwards the wrappers in the comctl and comdlg namespaces to
 * those pointers. Each library's pointers live in a function-local static, so the lookup runs at
 * most once per process and every later call reuses its result. A wrapper whose library did not
 * load returns FALSE, null or E_NOTIMPL without calling anything. TaskDialogIndirect is looked up
 * apart from the three required comctl32 functions, so its absence neither fails
 * LoadCommonControls nor adds to `missing`.
 */
#include "platform/CommonControls.h"

#include "platform/SystemLibrary.h"

namespace {

// `loaded` is LoadSystemFunctions' result for the three required entries; `missing` keeps the
// names it reported.
struct ControlFunctions {
    decltype(&::InitCommonControlsEx) initCommonControlsEx = nullptr;
    decltype(&::ImageList_Create) imageListCreate = nullptr;
    decltype(&::ImageList_Destroy) imageListDestroy = nullptr;
    decltype(&::TaskDialogIndirect) taskDialogIndirect = nullptr;  // version 6 only: optional
    bool loaded = false;
    std::wstring missing;
};

ControlFunctions LoadControlFunctions() {
    ControlFunctions f;
    const SystemFunction table[] = {
        {"InitCommonControlsEx", reinterpret_cast<void**>(&f.initCommonControlsEx)},
        {"ImageList_Create", reinterpret_cast<void**>(&f.imageListCreate)},
        {"ImageList_Destroy", reinterpret_cast<void**>(&f.imageListDestroy)},
    };
    // The array size gives 3 here, so adding a row to the table needs no other change.
    f.loaded = LoadSystemFunctions(L"comctl32.dll", table, sizeof(table) / sizeof(table[0]), f.missing);
    // The optional function is tried only once the required ones are in; otherwise its pointer
    // stays null.
    if (f.loaded) {
        const SystemFunction optional[] = {{"TaskDialogIndirect", reinterpret_cast<void**>(&f.taskDialogIndirect)}};
        std::wstring absent;
        // `absent` is dropped so an older comctl32 without TaskDialogIndirect reports nothing
        // missing.
        LoadSystemFunctions(L"comctl32.dll", optional, 1, absent);
    }
    return f;
}

const ControlFunctions& Controls() {
    // C++ initializes the static once, even if two threads arrive together.
    static const ControlFunctions functions = LoadControlFunctions();
    return functions;
}

struct DialogFunctions {
    decltype(&::ChooseColorW) chooseColor = nullptr;
    decltype(&::ChooseFontW) chooseFont = nullptr;
    decltype(&::GetSaveFileNameW) getSaveFileName = nullptr;
    decltype(&::GetOpenFileNameW) getOpenFileName = nullptr;
    bool loaded = false;
};

DialogFunctions LoadDialogFunctions() {
    DialogFunctions f;
    const SystemFunction table[] = {
        {"ChooseColorW", reinterpret_cast<void**>(&f.chooseColor)},
        {"ChooseFontW", reinterpret_cast<void**>(&f.chooseFont)},
        {"GetSaveFileNameW", reinterpret_cast<void**>(&f.getSaveFileName)},
        {"GetOpenFileNameW", reinterpret_cast<void**>(&f.getOpenFileName)},
    };
    std::wstring missing;
    // The names of absent comdlg32 functions are dropped: nothing asks for them.
    f.loaded = LoadSystemFunctions(L"comdlg32.dll", table, sizeof(table) / sizeof(table[0]), missing);
    return f;
}

const DialogFunctions& Dialogs() {
    static const DialogFunctions functions = LoadDialogFunctions();
    return functions;
}

}  // namespace

// The first call here performs the comctl32 lookup for every later wrapper.
bool LoadCommonControls(std::wstring& missing) {
    missing = Controls().missing;
    return Controls().loaded;
}

namespace comctl {

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* controls) {
    // The && keeps the null pointer from being called when loading failed, and turns any nonzero
    // result into TRUE.
    return Controls().loaded && Controls().initCommonControlsEx(controls);
}

HIMAGELIST ImageList_Create(int width, int height, UINT flags, int initial, int grow) {
    return Controls().loaded ? Controls().imageListCreate(width, height, flags, initial, grow) : nullptr;
}

BOOL ImageList_Destroy(HIMAGELIST list) { return Controls().loaded && Controls().imageListDestroy(list); }

HRESULT TaskDialogIndirect(const TASKDIALOGCONFIG* config, int* button, int* radio, BOOL* verified) {
    // This tests the pointer rather than `loaded`, because it is null both when comctl32 failed
    // and when only this function was absent.
    if (!Controls().taskDialogIndirect) return E_NOTIMPL;
    return Controls().taskDialogIndirect(config, button, radio, verified);
}

}  // namespace comctl

namespace comdlg {

BOOL ChooseColorW(CHOOSECOLORW* dialog) { return Dialogs().loaded && Dialogs().chooseColor(dialog); }

BOOL ChooseFontW(CHOOSEFONTW* dialog) { return Dialogs().loaded && Dialogs().chooseFont(dialog); }

BOOL GetSaveFileNameW(OPENFILENAMEW* dialog) { return Dialogs().loaded && Dialogs().getSaveFileName(dialog); }

BOOL GetOpenFileNameW(OPENFILENAMEW* dialog) { return Dialogs().loaded && Dialogs().getOpenFileName(dialog); }

}  // namespace comdlg
