/*
 * Shows caption frames through DirectComposition. Attach makes the composition device, a target on
 * the window and one root visual. EnsureTarget then creates the swap chain, or resizes it, and
 * wraps its buffer 0 as a Direct2D target bitmap. EndFrame ends the draw and presents, and
 * OutcomeOf sorts the two HRESULTs it returns into an outcome. NextRefresh turns the compositor's
 * frame statistics into performance-counter units, and Release drops every COM object so that
 * Attach can run again.
 */
#include "ui/caption/composition/DirectCompositionPresenter.h"

#include "platform/GraphicsLibrary.h"

// The draw result is judged first. A removed or reset device, or a recreate-target error, from
// EndDraw counts as DeviceLost, and any other draw failure counts as Failed. Only after that is
// `presented` examined, so a successful draw followed by a device-removed Present also gives
// DeviceLost.
FrameOutcome OutcomeOf(const FrameResult& result) {
    const auto lost = [](HRESULT hr) {
        return hr == static_cast<HRESULT>(DXGI_ERROR_DEVICE_REMOVED) || hr == static_cast<HRESULT>(DXGI_ERROR_DEVICE_RESET);
    };
    if (lost(result.drawn) || result.drawn == static_cast<HRESULT>(D2DERR_RECREATE_TARGET)) {
        return FrameOutcome::DeviceLost;
    }
    if (FAILED(result.drawn)) return FrameOutcome::Failed;
    if (lost(result.presented)) return FrameOutcome::DeviceLost;
    // Success codes such as DXGI_STATUS_OCCLUDED count as presented.
    return FAILED(result.presented) ? FrameOutcome::Failed : FrameOutcome::Presented;
}

namespace {

// Set when DirectComposition is missing or not implemented (Wine): that does
// not change while the program runs.
bool g_compositionMissing = false;

}  // namespace

bool DirectCompositionPresenter::Available() const { return !g_compositionMissing; }

HRESULT DirectCompositionPresenter::Attach(HWND window, const GraphicsDevices& devices) {
    HRESULT hr = SystemDCompositionCreateDevice(devices.dxgi.Get(), __uuidof(IDCompositionDevice),
                                                reinterpret_cast<void**>(device_.ReleaseAndGetAddressOf()));
    // Only these two codes mark composition as missing, and nothing clears the flag. Any other
    // failure leaves Available true, so a later Attach may try again.
    if (hr == E_NOTIMPL || hr == HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND)) g_compositionMissing = true;
    if (FAILED(hr)) return hr;
    if (FAILED(hr = device_->CreateTargetForHwnd(window, TRUE, &target_))) return hr;
    if (FAILED(hr = device_->CreateVisual(&visual_))) return hr;
    // An earlier failure returns with the members made so far still set. Release resets them all.
    return target_->SetRoot(visual_.Get());
}

HRESULT DirectCompositionPresenter::MakeSwapChain(const GraphicsDevices& devices, int width, int height) {
    DXGI_SWAP_CHAIN_DESC1 description{};
    description.Width = static_cast<UINT>(width);
    description.Height = static_cast<UINT>(height);
    description.Format = DXGI_FORMAT_B8G8R8A8_UNORM;
    description.SampleDesc.Count = 1;
    description.BufferUsage = DXGI_USAGE_RENDER_TARGET_OUTPUT;
    // A flip-model swap effect needs at least two buffers, and swap chains made for composition
    // must use stretch scaling. Premultiplied alpha lets the visual's transparent pixels show what
    // lies behind the window.
    description.BufferCount = 2;
    description.Scaling = DXGI_SCALING_STRETCH;
    description.SwapEffect = DXGI_SWAP_EFFECT_FLIP_SEQUENTIAL;
    description.AlphaMode = DXGI_ALPHA_MODE_PREMULTIPLIED;
    HRESULT hr = devices.dxgiFactory->CreateSwapChainForComposition(devices.d3d.Get(), &description, nullptr,
                                                                    &swapChain_);
    if (FAILED(hr)) return hr;
    if (FAILED(hr = visual_->SetContent(swapChain_.Get()))) return hr;
    // The visual's new content takes effect only when the device commits.
    return device_->Commit();
}

HRESULT DirectCompositionPresenter::EnsureTarget(const GraphicsDevices& devices, int width, int height,
                                                 Microsoft::WRL::ComPtr<ID2D1Bitmap1>& target) {
    if (!device_ || !visual_) return E_UNEXPECTED;
    // A first call creates the chain. Later calls keep two buffers in the same format.
    // ResizeBuffers fails while any reference to the old buffers remains, so the caller must
    // release bitmaps made from them before calling.
    HRESULT hr = swapChain_ ? swapChain_->ResizeBuffers(2, static_cast<UINT>(width), static_cast<UINT>(height),
                                                        DXGI_FORMAT_B8G8R8A8_UNORM, 0)
                            : MakeSwapChain(devices, width, height);
    if (FAILED(hr)) return hr;
    Microsoft::WRL::ComPtr<IDXGISurface> surface;
    if (FAILED(hr = swapChain_->GetBuffer(0, __uuidof(IDXGISurface), &surface))) return hr;
    // The bitmap is used only as a render target, never as a source. At 96 DPI, one Direct2D unit
    // equals one buffer pixel.
    const D2D1_BITMAP_PROPERTIES1 properties = D2D1::BitmapProperties1(
        D2D1_BITMAP_OPTIONS_TARGET | D2D1_BITMAP_OPTIONS_CANNOT_DRAW,
        D2D1::PixelFormat(DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_PREMULTIPLIED), 96.0f, 96.0f);
    // The caller's previous bitmap is released and replaced by one over the current buffer 0.
    return devices.dc->CreateBitmapFromDxgiSurface(surface.Get(), &properties, target.ReleaseAndGetAddressOf());
}

FrameResult DirectCompositionPresenter::EndFrame(ID2D1DeviceContext& dc) {
    FrameResult result;
    result.drawn = dc.EndDraw();
    // Present is attempted only after a successful draw, and only once a swap chain exists. Sync
    // interval 1 waits for one vertical blank.
    if (FAILED(result.drawn) || !swapChain_) return result;
    result.presented = swapChain_->Present(1, 0);
    return result;
}

void DirectCompositionPresenter::Release() {
    swapChain_.Reset();
    visual_.Reset();
    target_.Reset();
    device_.Reset();
}

bool DirectCompositionPresenter::NextRefresh(CompositorRefresh& refresh) const {
    if (!device_) return false;
    DCOMPOSITION_FRAME_STATISTICS statistics{};
    if (FAILED(device_->GetFrameStatistics(&statistics))) return false;
    const DXGI_RATIONAL rate = statistics.currentCompositionRate;
    LARGE_INTEGER counterFrequency{};
    QueryPerformanceFrequency(&counterFrequency);
    // These checks prevent division by zero below. The counter frequency is queried whether or not
    // they pass.
    if (rate.Numerator == 0 || rate.Denominator == 0 || statistics.timeFrequency.QuadPart <= 0) return false;
    // The statistics' clock is the performance counter on every Windows
    // that has DirectComposition; converted anyway, should it ever differ.
    const double toCounter = static_cast<double>(counterFrequency.QuadPart) / statistics.timeFrequency.QuadPart;
    // Example: with both clocks at 10,000,000 per second, toCounter is 1 and the frame time passes
    // through unchanged.
    refresh.vblankCounter = static_cast<LONGLONG>(statistics.nextEstimatedFrameTime.QuadPart * toCounter);
    // The period is one composition interval in counter ticks. At 60/1 with 10,000,000 ticks per
    // second it is 166,666. At 60000/1001 it is 166,833.
    refresh.periodCounter =
        static_cast<LONGLONG>(static_cast<double>(counterFrequency.QuadPart) * rate.Denominator / rate.Numerator);
    // A period that rounds down to zero is reported as no estimate.
    return refresh.periodCounter > 0;
}
