// GDI+ without importing gdiplus.dll at load time: a DLL of that name beside
// the program would otherwise run inside it before wWinMain. The flat
// functions that the GDI+ classes call are defined here and forward to the
// system folder's gdiplus.dll, loaded once on first use; while it cannot be
// loaded they report GdiplusNotInitialized, which every caller already
// treats as a failure. Start-up asks LoadGdiplus() first and stops with a
// message when it fails.
#include "platform/GdiplusLibrary.h"

#include <windows.h>
#include <objidl.h>  // before gdiplus.h, which needs PROPID
#include <gdiplus.h>

#include "platform/SystemLibrary.h"

namespace {

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

// Each flat function the GDI+ classes call, written once: its name, its
// parameters and the arguments it passes on. They fill the table of
// functions loaded from gdiplus.dll and define the forwarding functions.
// The few that do not return a GpStatus are written out below. The first
// list is declared by the headers in namespace Gdiplus, the second in
// Gdiplus::DllExports; each is defined where it is declared.
#define GDIPLUS_FUNCTIONS(X) \
    X(GdipAddPathArc, (GpPath* a0, REAL a1, REAL a2, REAL a3, REAL a4, REAL a5, REAL a6), (a0, a1, a2, a3, a4, a5, a6)) \
    X(GdipAddPathLine, (GpPath* a0, REAL a1, REAL a2, REAL a3, REAL a4), (a0, a1, a2, a3, a4)) \
    X(GdipAddPathLine2, (GpPath* a0, GDIPCONST GpPointF* a1, INT a2), (a0, a1, a2)) \
    X(GdipCloneImage, (GpImage* a0, GpImage** a1), (a0, a1)) \
    X(GdipCreateBitmapFromScan0, (INT a0, INT a1, INT a2, PixelFormat a3, BYTE* a4, GpBitmap** a5), (a0, a1, a2, a3, a4, a5)) \
    X(GdipDisposeImage, (GpImage* a0), (a0)) \
    X(GdipFillEllipse, (GpGraphics* a0, GpBrush* a1, REAL a2, REAL a3, REAL a4, REAL a5), (a0, a1, a2, a3, a4, a5)) \
    X(GdipGetImageGraphicsContext, (GpImage* a0, GpGraphics** a1), (a0, a1))

#define GDIPLUS_EXPORTED_FUNCTIONS(X) \
    X(GdipAddPathString, (GpPath* a0, GDIPCONST WCHAR* a1, INT a2, GDIPCONST GpFontFamily* a3, INT a4, REAL a5, GDIPCONST RectF* a6, GDIPCONST GpStringFormat* a7), (a0, a1, a2, a3, a4, a5, a6, a7)) \
    X(GdipCloneBrush, (GpBrush* a0, GpBrush** a1), (a0, a1)) \
    X(GdipClonePath, (GpPath* a0, GpPath** a1), (a0, a1)) \
    X(GdipCloneStringFormat, (GDIPCONST GpStringFormat* a0, GpStringFormat** a1), (a0, a1)) \
    X(GdipCreateFont, (GDIPCONST GpFontFamily* a0, REAL a1, INT a2, Unit a3, GpFont** a4), (a0, a1, a2, a3, a4)) \
    X(GdipCreateFontFamilyFromName, (GDIPCONST WCHAR* a0, GpFontCollection* a1, GpFontFamily** a2), (a0, a1, a2)) \
    X(GdipCreateFromHDC, (HDC a0, GpGraphics** a1), (a0, a1)) \
    X(GdipCreateMatrix, (GpMatrix** a0), (a0)) \
    X(GdipCreatePath, (GpFillMode a0, GpPath** a1), (a0, a1)) \
    X(GdipCreatePen1, (ARGB a0, REAL a1, GpUnit a2, GpPen** a3), (a0, a1, a2, a3)) \
    X(GdipCreateSolidFill, (ARGB a0, GpSolidFill** a1), (a0, a1)) \
    X(GdipDeleteBrush, (GpBrush* a0), (a0)) \
    X(GdipDeleteFont, (GpFont* a0), (a0)) \
    X(GdipDeleteFontFamily, (GpFontFamily* a0), (a0)) \
    X(GdipDeleteGraphics, (GpGraphics* a0), (a0)) \
    X(GdipDeleteMatrix, (GpMatrix* a0), (a0)) \
    X(GdipDeletePath, (GpPath* a0), (a0)) \
    X(GdipDeletePen, (GpPen* a0), (a0)) \
    X(GdipDeleteStringFormat, (GpStringFormat* a0), (a0)) \
    X(GdipDrawPath, (GpGraphics* a0, GpPen* a1, GpPath* a2), (a0, a1, a2)) \
    X(GdipDrawString, (GpGraphics* a0, GDIPCONST WCHAR* a1, INT a2, GDIPCONST GpFont* a3, GDIPCONST RectF* a4, GDIPCONST GpStringFormat* a5, GDIPCONST GpBrush* a6), (a0, a1, a2, a3, a4, a5, a6)) \
    X(GdipFillPath, (GpGraphics* a0, GpBrush* a1, GpPath* a2), (a0, a1, a2)) \
    X(GdipGetPathWorldBounds, (GpPath* a0, GpRectF* a1, GDIPCONST GpMatrix* a2, GDIPCONST GpPen* a3), (a0, a1, a2, a3)) \
    X(GdipGetStringFormatFlags, (GDIPCONST GpStringFormat* a0, INT* a1), (a0, a1)) \
    X(GdipMeasureString, (GpGraphics* a0, GDIPCONST WCHAR* a1, INT a2, GDIPCONST GpFont* a3, GDIPCONST RectF* a4, GDIPCONST GpStringFormat* a5, RectF* a6, INT* a7, INT* a8), (a0, a1, a2, a3, a4, a5, a6, a7, a8)) \
    X(GdipScaleMatrix, (GpMatrix* a0, REAL a1, REAL a2, GpMatrixOrder a3), (a0, a1, a2, a3)) \
    X(GdipSetPenEndCap, (GpPen* a0, GpLineCap a1), (a0, a1)) \
    X(GdipSetPenLineJoin, (GpPen* a0, GpLineJoin a1), (a0, a1)) \
    X(GdipSetPenStartCap, (GpPen* a0, GpLineCap a1), (a0, a1)) \
    X(GdipSetPixelOffsetMode, (GpGraphics* a0, PixelOffsetMode a1), (a0, a1)) \
    X(GdipSetSmoothingMode, (GpGraphics* a0, SmoothingMode a1), (a0, a1)) \
    X(GdipSetStringFormatFlags, (GpStringFormat* a0, INT a1), (a0, a1)) \
    X(GdipSetTextRenderingHint, (GpGraphics* a0, TextRenderingHint a1), (a0, a1)) \
    X(GdipStartPathFigure, (GpPath* a0), (a0)) \
    X(GdipStringFormatGetGenericTypographic, (GpStringFormat** a0), (a0)) \
    X(GdipTransformPath, (GpPath* a0, GpMatrix* a1), (a0, a1)) \
    X(GdipTranslateMatrix, (GpMatrix* a0, REAL a1, REAL a2, GpMatrixOrder a3), (a0, a1, a2, a3))

struct GdiplusFunctions {
#define GDIPLUS_MEMBER(name, parameters, arguments) decltype(&name) name##Function = nullptr;
    GDIPLUS_FUNCTIONS(GDIPLUS_MEMBER)
    GDIPLUS_EXPORTED_FUNCTIONS(GDIPLUS_MEMBER)
#undef GDIPLUS_MEMBER
    decltype(&GdipAlloc) gdipAlloc = nullptr;
    decltype(&GdipFree) gdipFree = nullptr;
    decltype(&Gdiplus::GdiplusShutdown) gdiplusShutdown = nullptr;
    decltype(&Gdiplus::GdiplusStartup) gdiplusStartup = nullptr;
    bool loaded = false;
    std::wstring missing;
};

GdiplusFunctions LoadFunctions() {
    GdiplusFunctions f;
    const SystemFunction table[] = {
#define GDIPLUS_ENTRY(name, parameters, arguments) {#name, reinterpret_cast<void**>(&f.name##Function)},
        GDIPLUS_FUNCTIONS(GDIPLUS_ENTRY)
        GDIPLUS_EXPORTED_FUNCTIONS(GDIPLUS_ENTRY)
#undef GDIPLUS_ENTRY
        {"GdipAlloc", reinterpret_cast<void**>(&f.gdipAlloc)},
        {"GdipFree", reinterpret_cast<void**>(&f.gdipFree)},
        {"GdiplusShutdown", reinterpret_cast<void**>(&f.gdiplusShutdown)},
        {"GdiplusStartup", reinterpret_cast<void**>(&f.gdiplusStartup)},
    };
    f.loaded = LoadSystemFunctions(L"gdiplus.dll", table, sizeof(table) / sizeof(table[0]), f.missing);
    return f;
}

const GdiplusFunctions& Functions() {
    static const GdiplusFunctions functions = LoadFunctions();
    return functions;
}

}  // namespace

bool LoadGdiplus(std::wstring& missing) {
    missing = Functions().missing;
    return Functions().loaded;
}

#define GDIPLUS_FORWARD(name, parameters, arguments)                                                \
    GpStatus WINGDIPAPI name parameters {                                                            \
        return Functions().loaded ? Functions().name##Function arguments : GdiplusNotInitialized;    \
    }

namespace Gdiplus {
extern "C" {

// The MinGW headers keep StringFormat::GenericTypographic()'s object here; the
// import library that defined it is no longer linked.
void* _GdipStringFormatCachedGenericTypographic = nullptr;

GDIPLUS_FUNCTIONS(GDIPLUS_FORWARD)

VOID WINGDIPAPI GdiplusShutdown(ULONG_PTR token) {
    if (Functions().loaded) Functions().gdiplusShutdown(token);
}

GpStatus WINGDIPAPI GdiplusStartup(ULONG_PTR* token, GDIPCONST GdiplusStartupInput* input, GdiplusStartupOutput* output) {
    return Functions().loaded ? Functions().gdiplusStartup(token, input, output) : GdiplusNotInitialized;
}

}  // extern "C"

namespace DllExports {
extern "C" {

GDIPLUS_EXPORTED_FUNCTIONS(GDIPLUS_FORWARD)

VOID* WINGDIPAPI GdipAlloc(size_t size) { return Functions().loaded ? Functions().gdipAlloc(size) : nullptr; }

VOID WINGDIPAPI GdipFree(VOID* memory) {
    if (Functions().loaded) Functions().gdipFree(memory);
}

}  // extern "C"
}  // namespace DllExports
}  // namespace Gdiplus

#undef GDIPLUS_FORWARD

GdiplusSession::GdiplusSession() {
    Gdiplus::GdiplusStartupInput input;
    if (Gdiplus::GdiplusStartup(&token_, &input, nullptr) != Gdiplus::Ok) token_ = 0;
}

GdiplusSession::~GdiplusSession() {
    if (token_) Gdiplus::GdiplusShutdown(token_);
}
