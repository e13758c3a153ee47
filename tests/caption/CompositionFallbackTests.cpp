// The caption window prefers the composition renderer and hands its frames
// to the layered one when it cannot start or fails, for good unless its
// device was lost: the caption never goes blank, and in every mode it stays
// transparent to the mouse.
#include <gtest/gtest.h>

#include <memory>

#include "OffscreenPresenter.h"
#include "ProgramWindowsTest.h"
#include "ui/caption/CaptionWindow.h"
#include "ui/caption/composition/CompositionRenderer.h"

namespace {

LONG_PTR ExStyle(HWND window) { return GetWindowLongPtrW(window, GWL_EXSTYLE); }
// Presented with UpdateLayeredWindow: layered, with a redirection surface.
bool Layered(HWND window) { return (ExStyle(window) & (WS_EX_LAYERED | WS_EX_NOREDIRECTIONBITMAP)) == WS_EX_LAYERED; }
// Transparent to the mouse in either mode: clicks reach what lies beneath.
bool MouseTransparent(HWND window) {
    // Both bits must be set; WS_EX_TRANSPARENT only lets the mouse pass through together with
    // WS_EX_LAYERED.
    return (ExStyle(window) & (WS_EX_LAYERED | WS_EX_TRANSPARENT)) == (WS_EX_LAYERED | WS_EX_TRANSPARENT);
}

class CompositionFallbackTest : public ProgramWindowsTest {
protected:
    void SetUp() override {
        ProgramWindowsTest::SetUp();
        g_app.model.list = {{L"张三", L"100元"}, {L"Maria García", L"200元"}};
    }
    void TearDown() override {
        if (window_) DestroyWindow(window_);
        // Puts back the real composition renderer before composition_ is destroyed, so the shared
        // caption keeps no pointer to it.
        SetCaptionRenderers(*g_app.caption, g_app.caption->composition.get(), &g_app.caption->layered);
        ProgramWindowsTest::TearDown();
    }

    // A caption window whose composition renderer presents offscreen.
    void CreateWithOffscreenComposition() {
        // presenter_ is a non-owning pointer; the renderer owns the presenter, so the pointer
        // stays valid only as long as composition_ does.
        auto presenter = std::make_unique<OffscreenPresenter>();
        presenter_ = presenter.get();
        composition_ = std::make_unique<CompositionCaptionRenderer>(std::move(presenter));
        // The renderers are set before CreateCaptionWindow, so the new window starts with the
        // offscreen composition renderer.
        SetCaptionRenderers(*g_app.caption, composition_.get(), &g_app.caption->layered);
        window_ = CreateCaptionWindow(*g_app.caption, g_app.instance);
        ASSERT_NE(window_, nullptr);
        // Shows the window without taking focus from the test process.
        ShowWindow(window_, SW_SHOWNOACTIVATE);
    }

    OffscreenPresenter* presenter_ = nullptr;
    std::unique_ptr<CompositionCaptionRenderer> composition_;
    HWND window_ = nullptr;
};

TEST_F(CompositionFallbackTest, UnderWineTheRealRendererCannotStartAndTheWindowIsLayeredFromCreation) {
    // The fixture's caption window was made with the real renderer: no DirectComposition here.
    EXPECT_FALSE(g_app.caption->composition->ready());
    // This checks the window the fixture made, not window_, which this test never creates.
    EXPECT_FALSE(g_app.caption->renderers.compositionReady);
    EXPECT_TRUE(Layered(g_app.caption->window));
    EXPECT_TRUE(MouseTransparent(g_app.caption->window));
}

TEST_F(CompositionFallbackTest, ADeviceLossShowsTheLayeredFrameAndTheCompositionRendererComesBack) {
    CreateWithOffscreenComposition();
    ASSERT_TRUE(g_app.caption->renderers.compositionReady);
    EXPECT_FALSE(Layered(window_));
    EXPECT_TRUE(MouseTransparent(window_));
    BYTE alpha = 0;
    DWORD flags = 0;
    // In composition mode the window stays layered with a constant alpha of 255 through LWA_ALPHA:
    // fully opaque to the eye but still transparent to the mouse.
    ASSERT_TRUE(GetLayeredWindowAttributes(window_, nullptr, &alpha, &flags));
    EXPECT_EQ(alpha, 255);
    EXPECT_EQ(flags, static_cast<DWORD>(LWA_ALPHA));
    DispatchCaptionFrame(*g_app.caption, window_);
    EXPECT_EQ(presenter_->frames, 1);
    // No strip in the layered renderer means the composition renderer alone drew this frame.
    EXPECT_FALSE(g_app.caption->layered.hasStrip());

    // A removed device makes the same frame fall back: the layered renderer draws it, so nothing
    // goes blank.
    presenter_->presentedResult = static_cast<HRESULT>(DXGI_ERROR_DEVICE_REMOVED);
    DispatchCaptionFrame(*g_app.caption, window_);
    EXPECT_FALSE(g_app.caption->renderers.compositionReady);
    EXPECT_TRUE(Layered(window_));
    EXPECT_TRUE(MouseTransparent(window_));
    EXPECT_TRUE(g_app.caption->layered.hasStrip()) << "the failed frame was not shown by the layered renderer";

    // The next frame makes the devices again and presents through them.
    presenter_->presentedResult = S_OK;
    // Presents counted before recovery, so exactly one more is expected.
    const int framesEnded = presenter_->frames;
    DispatchCaptionFrame(*g_app.caption, window_);
    EXPECT_TRUE(composition_->ready());
    EXPECT_TRUE(g_app.caption->renderers.compositionReady);
    EXPECT_EQ(presenter_->frames, framesEnded + 1);
    EXPECT_FALSE(Layered(window_));
    EXPECT_TRUE(MouseTransparent(window_));
    RECT r{};
    GetWindowRect(window_, &r);
    // After recovery, the window's size is back to the settings width and height, not the layered
    // renderer's band.
    EXPECT_EQ(r.right - r.left, g_app.model.settings.width) << "the composition window kept the layered renderer's band";
    EXPECT_EQ(r.bottom - r.top, g_app.model.settings.height);
}

TEST_F(CompositionFallbackTest, ADeviceLostOnEveryFrameLeavesTheLayeredRendererForGood) {
    CreateWithOffscreenComposition();
    // Every present reports a reset device, so each frame is a new loss.
    presenter_->presentedResult = static_cast<HRESULT>(DXGI_ERROR_DEVICE_RESET);
    for (int frame = 0; frame < 8; ++frame) {
        DispatchCaptionFrame(*g_app.caption, window_);
        EXPECT_TRUE(g_app.caption->layered.hasStrip()) << "frame " << frame << " went blank";
    }
    EXPECT_TRUE(g_app.caption->renderers.recovery.givenUp());
    // Only three presents are counted across eight frames; after the third loss, recovery gives up
    // and no later frame tries the composition renderer.
    EXPECT_EQ(presenter_->frames, 3) << "three losses within a minute, then no more tries";
    EXPECT_FALSE(g_app.caption->renderers.compositionReady);
    EXPECT_TRUE(Layered(window_));
    EXPECT_TRUE(MouseTransparent(window_));
}

TEST_F(CompositionFallbackTest, AnyOtherFailureAlsoFallsBackForGood) {
    CreateWithOffscreenComposition();
    ASSERT_TRUE(g_app.caption->renderers.compositionReady);
    // E_FAIL is not a device loss, so there is no recovery path.
    presenter_->presentedResult = E_FAIL;
    DispatchCaptionFrame(*g_app.caption, window_);
    EXPECT_FALSE(g_app.caption->renderers.compositionReady);
    EXPECT_FALSE(composition_->ready()) << "the window released the renderer it gave up on";
    EXPECT_TRUE(Layered(window_));
    EXPECT_TRUE(MouseTransparent(window_));
    EXPECT_TRUE(g_app.caption->layered.hasStrip());
    // For good: later frames never go back to the composition renderer.
    presenter_->presentedResult = S_OK;
    const int framesEnded = presenter_->frames;
    DispatchCaptionFrame(*g_app.caption, window_);
    // The frame count is unchanged: the composition presenter was not called again.
    EXPECT_EQ(presenter_->frames, framesEnded);
    EXPECT_FALSE(composition_->ready());
}

TEST_F(CompositionFallbackTest, AnOccludedPresentKeepsTheCompositionRenderer) {
    CreateWithOffscreenComposition();
    // DXGI_STATUS_OCCLUDED is a success status, not a failure, so both presents count and the
    // renderer stays.
    presenter_->presentedResult = DXGI_STATUS_OCCLUDED;
    DispatchCaptionFrame(*g_app.caption, window_);
    DispatchCaptionFrame(*g_app.caption, window_);
    EXPECT_TRUE(g_app.caption->renderers.compositionReady);
    EXPECT_FALSE(Layered(window_));
    EXPECT_EQ(presenter_->frames, 2);
}

}  // namespace
