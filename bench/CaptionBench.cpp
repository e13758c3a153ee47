// Timings of the layered caption: one frame split into compose (clear and
// blends) and present (UpdateLayeredWindow), beside the floor of one memset
// and one memcpy of a window-sized buffer; strip rebuilds; an append to a
// long list until the frame that shows it; and the strip's memory.
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "BenchList.h"
#include "BenchTiming.h"
#include "ComposedFrame.h"
#include "app/AppState.h"
#include "ui/caption/Caption.h"
#include "ui/caption/CaptionContent.h"
#include "ui/caption/CaptionMotion.h"
#include "ui/caption/LayeredRenderer.h"

namespace {

// Refills the shared model list and then invalidates the caption's layout, so a refill is never
// followed by a compose that still holds the layout of the earlier list; each benchmark below
// calls this before its first compose.
void FillList(size_t count) {
    FillBenchList(count);
    InvalidateCaptionLayout(*g_app.caption);
}

// Registers the class on every call; a repeat registration fails because the class already exists,
// and the window is then created from the class registered first. WS_EX_NOACTIVATE with
// SW_SHOWNOACTIVATE shows the popup at the screen's origin without taking focus.
HWND MakeLayeredWindow(int width, int height) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"VelmaroBenchCaption";
    RegisterClassW(&wc);
    HWND window = CreateWindowExW(WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, wc.lpszClassName, L"",
                                  WS_POPUP, 0, 0, width, height, nullptr, nullptr, wc.hInstance, nullptr);
    ShowWindow(window, SW_SHOWNOACTIVATE);
    return window;
}

// Composes one untimed frame first and then times four things against the same back buffer:
// composing, presenting the whole window, presenting only the text band, and presenting a window
// only as large as the band. It finishes with the memset and memcpy floor. With 301 runs, each
// median is the 151st sorted time.
void BenchFrames(const char* label, ScrollDirection direction, int width, int height) {
    g_app.model.settings.direction = direction;
    g_app.model.settings.width = width;
    g_app.model.settings.height = height;
    FillList(1000);
    LayeredCaptionRenderer renderer;
    // Starts every call at offset 0, so the horizontal and vertical runs time the same stretch of
    // the strip.
    g_app.caption->motion.scrollOffset = 0.0f;
    ComposeProgramFrame(renderer, width, height);  // builds the strip
    const int runs = 301;
    char name[96];

    // Each run moves the strip 3 px, so every timed compose draws a new position rather than
    // repeating the last one; after 301 runs the offset has reached 903.
    const double compose = MedianMs(runs, [&](int) {
        g_app.caption->motion.scrollOffset += 3.0f;
        ComposeProgramFrame(renderer, width, height);
    });
    std::snprintf(name, sizeof(name), "frame_%s_compose", label);
    PrintFigure(name, compose, "ms");

    HWND window = MakeLayeredWindow(width, height);
    HDC screen = GetDC(nullptr);
    // Constant alpha 255 with AC_SRC_ALPHA blends with the buffer's own per-pixel alpha unchanged,
    // and source and destination both at 0,0 present the full width by height.
    const double present = MedianMs(runs, [&](int) {
        POINT destination{0, 0};
        SIZE size{width, height};
        POINT source{0, 0};
        BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        UpdateLayeredWindow(window, screen, &destination, &size, renderer.backBuffer().dc(), &source, 0, &blend,
                            ULW_ALPHA);
    });
    // Only the band that holds text, as the renderer presents after its first frame.
    const RECT band = renderer.TextBand();
    // The window and size stay full, but the dirty rectangle passed in the info limits the update
    // to the band.
    const double presentBand = MedianMs(runs, [&](int) {
        POINT destination{0, 0};
        SIZE size{width, height};
        POINT source{0, 0};
        BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        UPDATELAYEREDWINDOWINFO info{sizeof(info), screen, &destination, &size, renderer.backBuffer().dc(), &source,
                                     0, &blend, ULW_ALPHA, &band};
        UpdateLayeredWindowIndirect(window, &info);
    });
    // The same band as the whole of a window only as large as it.
    const int bandWidth = std::max(1L, band.right - band.left);
    const int bandHeight = std::max(1L, band.bottom - band.top);
    HWND bandWindow = MakeLayeredWindow(bandWidth, bandHeight);
    const double presentBandWindow = MedianMs(runs, [&](int) {
        // Destination and source both start at the band's corner, so the small window sits where
        // the band is on screen and reads the same pixels of the back buffer.
        POINT destination{band.left, band.top};
        SIZE size{bandWidth, bandHeight};
        POINT source{band.left, band.top};
        BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        UpdateLayeredWindow(bandWindow, screen, &destination, &size, renderer.backBuffer().dc(), &source, 0, &blend,
                            ULW_ALPHA);
    });
    // The windows and the screen DC are freed before printing, so none of the printing overlaps a
    // live window.
    DestroyWindow(bandWindow);
    ReleaseDC(nullptr, screen);
    DestroyWindow(window);
    std::snprintf(name, sizeof(name), "frame_%s_present_window_of_text_band_%dx%d", label, bandWidth, bandHeight);
    PrintFigure(name, presentBandWindow, "ms");
    std::snprintf(name, sizeof(name), "frame_%s_present", label);
    PrintFigure(name, present, "ms");
    // This name uses the unclamped LONG band size with %ld, while the band-window name above uses
    // the clamped ints, so for an empty band the two read 0x0 and 1x1.
    std::snprintf(name, sizeof(name), "frame_%s_present_text_band_%ldx%ld", label, band.right - band.left,
                  band.bottom - band.top);
    PrintFigure(name, presentBand, "ms");

    // Each buffer is the size of a 32-bit window: 1920×128×4 = 983,040 bytes, and 1920×1040×4 =
    // 7,987,200 bytes. The cast to size_t comes before the multiply, so the product is not
    // computed in int.
    std::vector<uint8_t> a(static_cast<size_t>(width) * height * 4), b(a.size());
    // Reading one byte of the copy into a volatile keeps the memset and memcpy from being dropped
    // as unused. The fill value i & 0xFF changes each run, so no two runs write the same bytes.
    volatile uint8_t sink = 0;
    const double floor = MedianMs(runs, [&](int i) {
        std::memset(a.data(), i & 0xFF, a.size());
        std::memcpy(b.data(), a.data(), a.size());
        sink = sink + b[static_cast<size_t>(i) % b.size()];
    });
    std::snprintf(name, sizeof(name), "frame_%s_floor_memset_memcpy", label);
    PrintFigure(name, floor, "ms");
    renderer.Release();
}

// Times full strip rebuilds at 100, 1,000 and 10,000 entries. The cold loop differs from the warm
// one only by renderer.Release(), so the gap between the two figures is what the released state
// saves. The medians are the 3rd of 5 and the 5th of 9 sorted times.
void BenchRebuilds() {
    g_app.model.settings.direction = ScrollDirection::Horizontal;
    char name[96];
    for (size_t count : {100u, 1000u, 10000u}) {
        FillList(count);
        LayeredCaptionRenderer renderer;
        // Cold: every text measured; warm: the measured sizes are known.
        const double cold = MedianMs(5, [&](int) {
            renderer.Release();
            InvalidateCaptionLayout(*g_app.caption);
            ComposeProgramFrame(renderer, 1920, 128);
        });
        const double warm = MedianMs(9, [&](int) {
            InvalidateCaptionLayout(*g_app.caption);
            ComposeProgramFrame(renderer, 1920, 128);
        });
        std::snprintf(name, sizeof(name), "strip_rebuild_%zu_cold", count);
        PrintFigure(name, cold, "ms");
        std::snprintf(name, sizeof(name), "strip_rebuild_%zu_warm", count);
        PrintFigure(name, warm, "ms");
        renderer.Release();
    }
}

// The strip for 10,000 entries is built once, untimed. Each of the 21 runs then appends one entry,
// invalidates and composes, so the list ends at 10,021 entries and the figure is the 11th sorted
// time.
void BenchAppend() {
    g_app.model.settings.direction = ScrollDirection::Horizontal;
    FillList(10000);
    LayeredCaptionRenderer renderer;
    ComposeProgramFrame(renderer, 1920, 128);
    size_t next = 10000;
    const double append = MedianMs(21, [&](int) {
        g_app.model.list.push_back({L"新捐赠人" + std::to_wstring(next++), L"888元"});
        InvalidateCaptionLayout(*g_app.caption);
        ComposeProgramFrame(renderer, 1920, 128);
    });
    PrintFigure("append_to_10000_until_frame", append, "ms");
    renderer.Release();
}

// A font change while a long caption plays: the longest single frame until
// the new font is shown, and how many frames that took.
void BenchFontChangeWhilePlaying() {
    // Plays unpaused so the frames are timed as during playback, and sets paused again afterwards.
    // Each run counts the frames composed until the renderer stops restyling and keeps the
    // longest. The two medians, index 2 of 5, are taken separately.
    g_app.model.settings.direction = ScrollDirection::Horizontal;
    FillList(10000);
    LayeredCaptionRenderer renderer;
    ComposeProgramFrame(renderer, 1920, 128);
    g_app.model.paused = false;
    std::vector<double> longest;
    std::vector<double> frames;
    for (int run = 0; run < 5; ++run) {
        // Runs 0, 2 and 4 use 36 and runs 1 and 3 use 35, so every run is a real size change from
        // the one before.
        g_app.model.settings.fontSize = run % 2 == 0 ? 36 : 35;
        // Drops the font the caption holds for the earlier size before the layout is invalidated.
        g_app.caption->font.reset();
        InvalidateCaptionLayout(*g_app.caption);
        double worst = 0.0;
        int count = 0;
        // A do-while, so a run counts at least one frame even when restyling is already over after
        // the first compose.
        do {
            const double start = NowMs();
            ComposeProgramFrame(renderer, 1920, 128);
            worst = std::max(worst, NowMs() - start);
            ++count;
        } while (renderer.restyling());
        longest.push_back(worst);
        frames.push_back(count);
    }
    g_app.model.paused = true;
    std::sort(longest.begin(), longest.end());
    std::sort(frames.begin(), frames.end());
    PrintFigure("font_change_10000_longest_frame", longest[longest.size() / 2], "ms");
    PrintFigure("font_change_10000_frames_until_shown", frames[frames.size() / 2], "frames");
    renderer.Release();
}

// For each size, compares the bytes the renderer's tiles hold with what one 32-bit bitmap of the
// whole strip at the composed height of 128 would take. For example, a strip 100,000 px wide gives
// 100,000×128×4 / 1,048,576 ≈ 48.8 MiB.
void BenchMemory() {
    g_app.model.settings.direction = ScrollDirection::Horizontal;
    char name[96];
    for (size_t count : {100u, 10000u, 100000u}) {
        FillList(count);
        LayeredCaptionRenderer renderer;
        ComposeProgramFrame(renderer, 1920, 128);
        // Somewhere in the middle of the list, where the most tiles are in view.
        g_app.caption->motion.scrollOffset = static_cast<float>(renderer.strip().cycleLength() / 2);
        ComposeProgramFrame(renderer, 1920, 128);
        std::snprintf(name, sizeof(name), "strip_memory_%zu", count);
        PrintFigure(name, renderer.tileBytes() / 1048576.0, "MiB");
        std::snprintf(name, sizeof(name), "strip_as_one_bitmap_%zu", count);
        PrintFigure(name, renderer.strip().stripWidth() * 128.0 * 4 / 1048576.0, "MiB");
        renderer.Release();
    }
}

}  // namespace

// Each benchmark sets only the settings it needs. After the vertical BenchFrames, the settings
// keep 1920×1040 while later benchmarks pass 1920×128 straight to ComposeProgramFrame. Clearing
// the list and the font at the end keeps this group's entries and font out of the groups that
// follow.
void RunCaptionBenchmarks() {
    g_app.model.settings = AppSettings{};
    BenchFrames("horizontal_1920x128", ScrollDirection::Horizontal, 1920, 128);
    BenchFrames("vertical_1920x1040", ScrollDirection::Vertical, 1920, 1040);
    BenchRebuilds();
    BenchAppend();
    BenchFontChangeWhilePlaying();
    BenchMemory();
    g_app.model.list.clear();
    g_app.caption->font.reset();
}
