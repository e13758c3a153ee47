// Another program's window for the click-through test: a plain window at
// the rectangle given on its command line (x y width height marker-file). The
// first left click it receives is written to the marker file as "x y" in
// screen coordinates, and it ends.
#include <windows.h>

#include <cstdio>
#include <cwchar>

namespace {

const wchar_t* g_marker = nullptr;

LRESULT CALLBACK TargetProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_LBUTTONDOWN) {
        POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        ClientToScreen(window, &at);
        if (FILE* file = _wfopen(g_marker, L"wb")) {
            std::fprintf(file, "%ld %ld\n", at.x, at.y);
            std::fclose(file);
        }
        PostQuitMessage(0);
        return 0;
    }
    if (message == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 6) return 2;
    g_marker = argv[5];
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = TargetProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = L"VelmaroClickTarget";
    RegisterClassW(&windowClass);
    HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"Click target", WS_POPUP | WS_VISIBLE,
                                  _wtoi(argv[1]), _wtoi(argv[2]), _wtoi(argv[3]), _wtoi(argv[4]), nullptr, nullptr,
                                  windowClass.hInstance, nullptr);
    if (!window) return 3;
    // Ends by itself should the click never come.
    SetTimer(window, 1, 20000, nullptr);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (message.message == WM_TIMER) break;
        DispatchMessageW(&message);
    }
    return 0;
}
