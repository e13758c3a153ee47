// A click on the caption where it shows no text reaches the window of
// another program beneath it (a slide show), as a real mouse click.
#include <gtest/gtest.h>

#include <string>

#include "ProgramWindowsTest.h"
#include "ui/caption/CaptionPlacement.h"

namespace {

// Takes the running executable's full path and cuts it at the last backslash, giving the folder
// where click_target.exe is looked up; with no backslash, find_last_of returns npos and the whole
// path comes back.
std::wstring ExeFolder() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder = path;
    return folder.substr(0, folder.find_last_of(L'\\'));
}

// A left click at a screen point, through the system's input queue.
void ClickAt(POINT at) {
    // With MOUSEEVENTF_VIRTUALDESK, absolute coordinates run from 0 to 65535 across the whole
    // virtual desktop, so the point is scaled against its origin and size rather than the primary
    // monitor's.
    const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    const int width = GetSystemMetrics(SM_CXVIRTUALSCREEN);
    const int height = GetSystemMetrics(SM_CYVIRTUALSCREEN);
    INPUT inputs[3] = {};
    for (INPUT& input : inputs) {
        input.type = INPUT_MOUSE;
        // The coordinate is rounded to the nearest step; for example, x 959 on a 1920-wide desktop
        // starting at 0 gives 959 × 65535 / 1919 + 0.5 ≈ 32750.9, truncated to 32750.
        input.mi.dx = static_cast<LONG>((at.x - left) * 65535.0 / (width - 1) + 0.5);
        input.mi.dy = static_cast<LONG>((at.y - top) * 65535.0 / (height - 1) + 0.5);
        input.mi.dwFlags = MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK;
    }
    // All three inputs carry the same position: the first moves the pointer there, so the press
    // and release that follow land on that point.
    inputs[0].mi.dwFlags |= MOUSEEVENTF_MOVE;
    inputs[1].mi.dwFlags |= MOUSEEVENTF_LEFTDOWN;
    inputs[2].mi.dwFlags |= MOUSEEVENTF_LEFTUP;
    SendInput(3, inputs, sizeof(INPUT));
}

class ClickThroughTest : public ProgramWindowsTest {
protected:
    void TearDown() override {
        if (target_.hProcess) {
            // Gives the other program up to 3000 ms to end on its own, then terminates it, and
            // closes both handles that CreateProcessW returned.
            if (WaitForSingleObject(target_.hProcess, 3000) != WAIT_OBJECT_0) TerminateProcess(target_.hProcess, 1);
            CloseHandle(target_.hProcess);
            CloseHandle(target_.hThread);
        }
        // The test unpauses the caption, so it is paused again before the base fixture tears down.
        g_app.model.paused = true;
        ProgramWindowsTest::TearDown();
    }

    // Starts the other program with its window over `r`.
    bool StartTarget(const RECT& r, const std::wstring& marker) {
        // The arguments are the quoted executable, then left, top, width and height, then the
        // quoted marker path; the rect {100, 300, 900, 428} gives "100 300 800 128".
        std::wstring command = L"\"" + ExeFolder() + L"\\click_target.exe\" " + std::to_wstring(r.left) + L" " +
                               std::to_wstring(r.top) + L" " + std::to_wstring(r.right - r.left) + L" " +
                               std::to_wstring(r.bottom - r.top) + L" \"" + marker + L"\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                            &target_)) {
            return false;
        }
        // Polls up to 100 times at 50 ms, about five seconds, for a window of that class. If none
        // appears, the process is left running and TearDown ends it.
        for (int i = 0; i < 100; ++i) {
            if (FindWindowW(L"VelmaroClickTarget", nullptr)) return true;
            Sleep(50);
        }
        return false;
    }

    // A null hProcess means no target was started, and TearDown skips it.
    PROCESS_INFORMATION target_{};
};

TEST_F(ClickThroughTest, AClickWhereTheCaptionShowsNoTextReachesAnotherProgramBeneath) {
    // The placement settings give the same rect as `placed`: x 100 plus width 800 is 900, and y
    // 300 plus height 128 is 428.
    g_app.model.list = {{L"张三", L"100元"}, {L"李四", L"2000元"}};
    g_app.model.settings.direction = ScrollDirection::Horizontal;
    g_app.model.settings.x = 100;
    g_app.model.settings.y = 300;
    g_app.model.settings.width = 800;
    g_app.model.settings.height = 128;
    g_app.model.settings.topMost = true;
    const RECT placed{100, 300, 900, 428};
    const std::wstring marker = folder_.File(L"clicked.txt");
    ASSERT_TRUE(StartTarget(placed, marker)) << "the other program's window did not appear";

    g_app.caption->motion.scrollOffset = 500;  // the text in the view's right part
    g_app.model.paused = false;
    ApplyCaptionPlacement(*g_app.caption);
    HWND caption = g_app.caption->window;
    ASSERT_TRUE(IsWindowVisible(caption));
    RECT band{};
    GetWindowRect(caption, &band);
    // A pixel of the band that the text leaves transparent, left of the text.
    const DibSurface& frame = g_app.caption->layered.backBuffer();
    POINT at{-1, -1};
    // Middle row of the window, made relative to placed.top to index the back buffer; a band from
    // 300 to 428 gives row 64.
    const int row = (band.top + band.bottom) / 2 - placed.top;
    for (int x = 10; x < 300 && at.x < 0; ++x) {
        // The top byte of each pixel is its alpha; the first fully transparent x from 10 up is
        // mapped back to a screen point.
        if ((frame.pixels()[row * frame.width() + x] >> 24) == 0) at = POINT{placed.left + x, placed.top + row};
    }
    ASSERT_GE(at.x, 0) << "no transparent pixel in the caption's band";
    ASSERT_TRUE(PtInRect(&band, at)) << "the point is not over the caption window";

    ClickAt(at);
    bool clicked = false;
    // Pumps this thread's messages while waiting, up to about five seconds, for the other program
    // to create the marker file.
    for (int i = 0; i < 100 && !clicked; ++i) {
        DrainMessages();
        clicked = GetFileAttributesW(marker.c_str()) != INVALID_FILE_ATTRIBUTES;
        if (!clicked) Sleep(50);
    }
    ASSERT_TRUE(clicked) << "the click never reached the window beneath the caption";
    // The file must hold the click's own screen point, so the click arrived unmoved at the window
    // beneath.
    EXPECT_EQ(ReadBytes(marker), std::to_string(at.x) + " " + std::to_string(at.y) + "\n");
}

}  // namespace
