// The program's caption as the renderers are handed it: the live list and
// settings as their source, one frame at a time.
#include "app/AppState.h"
#include "ui/caption/Caption.h"
#include "ui/caption/CaptionFont.h"
#include "ui/caption/CaptionLayout.h"

namespace {

class LiveCaptionSource : public CaptionSource {
public:
    CaptionLook Look() const override {
        return {CurrentCaptionTextStyle(), g_app.model.settings.textColor, g_app.model.settings.amountColor};
    }
    CaptionContent Common() const override { return CaptionCommonContentOf(g_app.model.settings); }
    size_t EntryCount() const override { return g_app.model.list.size(); }
    CaptionEntryText Entry(size_t index) const override {
        return CaptionEntryTextOf(g_app.model.settings, g_app.model.list[index]);
    }
    // From the stored texts: the amount's display form follows from them and
    // the thousands setting alone.
    uint64_t EntryKey(size_t index) const override {
        const DonationEntry& entry = g_app.model.list[index];
        return CaptionEntryKey(entry.name, entry.amount, g_app.model.settings.thousandsSeparator ? 1 : 0);
    }
};

}  // namespace

const CaptionSource& ProgramCaptionSource() {
    static const LiveCaptionSource source;  // holds no state: it reads the live record when asked
    return source;
}

CaptionFrame ProgramCaptionFrame(int width, int height, const bool& staleFlag) {
    if (!g_app.caption->font) RebuildCaptionFont();  // marks every strip stale
    CaptionFrame frame;
    frame.source = &ProgramCaptionSource();
    frame.direction = g_app.model.settings.direction;
    frame.width = width;
    frame.height = height;
    frame.position = {g_app.model.settings.x, g_app.model.settings.y};
    frame.scrollOffset = g_app.caption->motion.scrollOffset;
    frame.stale = staleFlag;
    frame.playing = !g_app.model.paused;
    return frame;
}

void KeepCaptionFrame(const CaptionFrame& frame, bool& staleFlag) {
    g_app.caption->motion.scrollOffset = frame.scrollOffset;
    staleFlag = frame.stale;
}
