/*
 * Keeps a 32-bit DIB section selected into its own memory DC, so its pixels can be written
 * directly and also used as a GDI source. Create replaces any earlier surface and starts it
 * cleared; Reset undoes each step; Clear zeroes the pixels.
 */
#include "ui/caption/DibSurface.h"

#include <cstring>

#include "platform/WinHandles.h"

bool DibSurface::Create(int width, int height) {
    // Resetting first lets a second Create free the earlier bitmap and DC.
    Reset();
    if (width < 1 || height < 1) return false;
    {
        const WindowDC screen(nullptr);
        dc_ = CreateCompatibleDC(screen.get());
    }
    if (!dc_) return false;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // A negative height makes the rows top-down: pixel (x, y) is pixels_[y * width + x].
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap_ || !bits) {
        Reset();
        return false;
    }
    // The previous bitmap is kept so Reset can select it back, since GDI cannot delete a bitmap
    // still selected into a DC.
    previous_ = SelectObject(dc_, bitmap_);
    pixels_ = static_cast<uint32_t*>(bits);
    width_ = width;
    height_ = height;
    Clear();
    return true;
}

void DibSurface::Reset() {
    if (dc_ && previous_) SelectObject(dc_, previous_);
    if (bitmap_) DeleteObject(bitmap_);
    if (dc_) DeleteDC(dc_);
    dc_ = nullptr;
    bitmap_ = nullptr;
    previous_ = nullptr;
    pixels_ = nullptr;
    width_ = 0;
    height_ = 0;
}

void DibSurface::Clear() {
    if (pixels_) {
        // Queued GDI drawing must finish before memset overwrites the same memory.
        GdiFlush();
        std::memset(pixels_, 0, bytes());
    }
}
