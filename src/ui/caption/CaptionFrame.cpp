// The program's caption as the renderers are handed it: the live list and
// settings as their source, one frame at a time.
#include "ui/caption/Caption.h"
#include "ui/caption/CaptionFont.h"
#include "ui/caption/CaptionLayout.h"
#include "model/Model.h"

namespace {

class LiveCaptionSource : public CaptionSource {
public:
    explicit LiveCaptionSource(Caption& shown) : caption(shown) {}

    CaptionLook Look() const override {
        return {CurrentCaptionTextStyle(caption), caption.model.settings.textColor, caption.model.settings.amountColor};
    }
    CaptionContent Common() const override { return CaptionCommonContentOf(caption.model.settings); }
    size_t EntryCount() const override { return caption.model.list.size(); }
    CaptionEntryText Entry(size_t index) const override {
        return CaptionEntryTextOf(caption.model.settings, caption.model.list[index]);
    }
    // From the stored texts: the amount's display form follows from them and
    // the thousands setting alone.
    uint64_t EntryKey(size_t index) const override {
        const DonationEntry& entry = caption.model.list[index];
        return CaptionEntryKey(entry.name, entry.amount, caption.model.settings.thousandsSeparator ? 1 : 0);
    }

private:
    Caption& caption;  // the style's font size follows the caption's screen and DPI
};

}  // namespace

const CaptionSource& ProgramCaptionSource(Caption& caption) {
    // Holds no state: it reads the model when asked.
    if (!caption.source) caption.source = std::make_unique<LiveCaptionSource>(caption);
    return *caption.source;
}

CaptionFrame ProgramCaptionFrame(Caption& caption, int width, int height, const bool& staleFlag) {
    if (!caption.font) RebuildCaptionFont(caption);  // marks every strip stale
    CaptionFrame frame;
    frame.source = &ProgramCaptionSource(caption);
    frame.direction = caption.model.settings.direction;
    frame.width = width;
    frame.height = height;
    frame.position = {caption.model.settings.x, caption.model.settings.y};
    frame.screenWorkArea = caption.screenWorkArea;
    frame.scrollOffset = caption.motion.scrollOffset;
    frame.stale = staleFlag;
    frame.playing = !caption.model.paused;
    return frame;
}

void KeepCaptionFrame(Caption& caption, const CaptionFrame& frame, bool& staleFlag) {
    caption.motion.scrollOffset = frame.scrollOffset;
    staleFlag = frame.stale;
}
