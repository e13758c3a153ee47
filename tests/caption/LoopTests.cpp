// The caption's passes follow each other with no gap: a vertical caption
// drawn frame by frame across several wraps only ever moves up by one step,
// with either renderer, for lists shorter and taller than the view.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "ComposedFrame.h"
#include "GdiplusSuite.h"
#include "FreshAppState.h"
#include "caption/CompositionFixture.h"
#include "core/caption/StripLoop.h"
#include "ui/caption/Caption.h"

namespace {

TEST(StripLoop, TheOffsetWrapsOnlyOnceTheFirstCopyHasCrossedTheView) {
    // A vertical view of 600 and a cycle of 200: the first pass enters over 600 px.
    EXPECT_DOUBLE_EQ(WrapScrollOffset(500, 200, 600), 500);
    EXPECT_DOUBLE_EQ(WrapScrollOffset(799, 200, 600), 799);
    EXPECT_DOUBLE_EQ(WrapScrollOffset(800, 200, 600), 600);
    EXPECT_DOUBLE_EQ(WrapScrollOffset(1234, 200, 600), 634);
    EXPECT_DOUBLE_EQ(WrapScrollOffset(-50, 200, 600), 150);
    EXPECT_DOUBLE_EQ(WrapScrollOffset(1500, 1000), 500);  // no lead-in: as a horizontal cycle
    EXPECT_DOUBLE_EQ(WrapScrollOffset(123, 0, 600), 123);

    // Copies of a 200 px strip in a 600 px view: one entering from an empty
    // view, then as many as reach it, and none beyond.
    LoopFrame loop = PlaceLoop(100, 200, false, 600, 200);
    EXPECT_EQ(loop.copies.first, 0);
    EXPECT_EQ(loop.copies.last, 0);
    loop = PlaceLoop(700, 200, false, 600, 200);  // copy 0 at -100, 1 at 100, 2 at 300, 3 at 500
    EXPECT_EQ(loop.copies.first, 0);
    EXPECT_EQ(loop.copies.last, 3);
    loop = PlaceLoop(1000, 200, false, 600, 200);  // wrapped to 800 - 200: copy 0 at 0
    EXPECT_DOUBLE_EQ(loop.offset, 600);
    EXPECT_DOUBLE_EQ(loop.CopyAt(loop.copies.first), 0);
    EXPECT_EQ(loop.copies.last - loop.copies.first, 2);
    // A horizontal cycle holds the view: only one copy ever shows, as before.
    loop = PlaceLoop(2500, 1920 + 1000 + 80, true, 1920, 1000);
    EXPECT_EQ(loop.copies.first, 0);
    EXPECT_EQ(loop.copies.last, 0);
    // A cycle not yet known: copy 0 alone, nothing wrapped.
    loop = PlaceLoop(5000, 0, true, 1920, 9000);
    EXPECT_DOUBLE_EQ(loop.offset, 5000);
    EXPECT_EQ(loop.copies.last, 0);
}

// One frame at an offset: its pixels (view width × height, row by row) and
// the offset it settled.
using FrameAt = std::function<std::vector<uint32_t>(double offset, double& settled)>;

bool Inked(const std::vector<uint32_t>& pixels, int width, int fromRow, int toRow) {
    for (int y = fromRow; y < toRow; ++y) {
        for (int x = 0; x < width; ++x) {
            if ((pixels[static_cast<size_t>(y) * width + x] >> 24) > 64) return true;
        }
    }
    return false;
}

// Frames `step` px apart for `wraps` wraps: each frame is the last one moved
// up by exactly one step (`exact`: to the pixel; otherwise but for a few
// pixels of anti-aliasing, which Wine's Direct2D rasterises slightly
// differently where text is cut by the view's edge), and once the first pass has crossed the view its
// top and bottom both hold text.
void ExpectAnEvenLoop(const FrameAt& frameAt, int width, int height, int step, int wraps, bool exact,
                      const char* what) {
    double offset = 0;
    double settled = 0;
    std::vector<uint32_t> last = frameAt(offset, settled);
    int wrapsSeen = 0;
    int frame = 0;
    double travelled = 0;
    while (wrapsSeen < wraps && frame < 20000) {
        ++frame;
        offset = settled + step;
        const std::vector<uint32_t> next = frameAt(offset, settled);
        travelled += step;
        if (settled < offset - 0.5) ++wrapsSeen;
        // Pixels that differ from the last frame's one step further down.
        int inked = 0;
        int differing = 0;
        for (int y = 0; y + step < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const uint32_t now = next[static_cast<size_t>(y) * width + x];
                const uint32_t before = last[static_cast<size_t>(y + step) * width + x];
                if ((now | before) >> 24) ++inked;
                if (exact ? now != before : std::abs(static_cast<int>(now >> 24) - static_cast<int>(before >> 24)) > 32) {
                    ++differing;
                }
            }
        }
        const bool mismatched = exact ? differing > 0 : differing > std::max(20, inked / 100);
        if (mismatched) {
            ADD_FAILURE() << what << ": frame " << frame << " (offset " << settled << ") is not the last frame moved up by "
                          << step << " px: " << differing << " of " << inked << " inked pixels differ";
        }
        if (mismatched) return;
        if (travelled > height + 40) {
            ASSERT_TRUE(Inked(next, width, 0, height / 4)) << what << ": the top of the view is empty at frame " << frame;
            ASSERT_TRUE(Inked(next, width, height * 3 / 4, height))
                << what << ": the bottom of the view is empty at frame " << frame;
        }
        last = next;
    }
    EXPECT_EQ(wrapsSeen, wraps) << what;
}

class LayeredLoopTest : public WithGdiplus<testing::Test> {
protected:
    void SetUp() override {
        StartFreshAppState();
        g_app.model.settings.direction = ScrollDirection::Vertical;
        g_app.model.settings.fontSize = 14;
        g_app.model.settings.textColor = RGB(255, 255, 255);
        g_app.model.settings.amountColor = RGB(255, 255, 0);
    }
    void TearDown() override { renderer_.Release(); }

    LayeredCaptionRenderer renderer_;
};

TEST_F(LayeredLoopTest, AVerticalPassNeverVanishesAtAWrap) {
    constexpr int kWidth = 320;
    constexpr int kHeight = 480;
    for (int entries : {1, 3, 60}) {
        g_app.model.list.clear();
        for (int i = 0; i < entries; ++i) g_app.model.list.push_back({L"捐赠人" + std::to_wstring(i), L"100元"});
        g_app.caption->stripDirty = true;
        const FrameAt frameAt = [&](double offset, double& settled) {
            g_app.caption->motion.scrollOffset = offset;
            EXPECT_TRUE(ComposeProgramFrame(renderer_, kWidth, kHeight));
            settled = g_app.caption->motion.scrollOffset;
            const uint32_t* pixels = renderer_.backBuffer().pixels();
            return std::vector<uint32_t>(pixels, pixels + kWidth * kHeight);
        };
        const std::string what = std::to_string(entries) + " entries";
        ExpectAnEvenLoop(frameAt, kWidth, kHeight, 4, 3, true, what.c_str());
        if (entries == 60) {
            EXPECT_GT(renderer_.strip().stripHeight(), kHeight) << "the long list is not taller than the view";
        }
    }
}

class CompositionLoopTest : public CompositionTest {};

TEST_F(CompositionLoopTest, AVerticalPassNeverVanishesAtAWrapTiledOrDrawnDirectly) {
    constexpr int kWidth = 300;
    constexpr int kHeight = 400;
    source_.look.style.emPixels = 20.0f;
    for (bool tiles : {true, false}) {
        renderer_->AllowTiles(tiles);
        for (int entries : {1, 3, 60}) {
            ManyEntries(source_, entries);
            MarkStale();
            const FrameAt frameAt = [&](double offset, double& settled) {
                EXPECT_TRUE(Render(kWidth, kHeight, offset, ScrollDirection::Vertical));
                settled = offset_;
                return pixels_;
            };
            const std::string what = std::to_string(entries) + (tiles ? " entries, tiled" : " entries, direct");
            ExpectAnEvenLoop(frameAt, kWidth, kHeight, entries == 60 ? 24 : 8, 2, false, what.c_str());
        }
    }
}

}  // namespace
