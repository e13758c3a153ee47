/*
 * Remakes the caption's GDI font from the settings and marks format, layout and strip stale so the
 * next frame rebuilds them.
 */
#include "ui/caption/CaptionFont.h"

#include "model/Model.h"
#include "ui/caption/Caption.h"
#include "ui/caption/CaptionContent.h"

void RebuildCaptionFont(Caption& caption) {
    // A negative height asks for that character height in pixels; reset deletes the previous font.
    caption.font.reset(CreateFontW(-CaptionFontPixels(caption), 0, 0, 0, caption.model.settings.bold ? 700 : 400, FALSE,
                                        FALSE, FALSE, DEFAULT_CHARSET, 0, 0, NONANTIALIASED_QUALITY, FF_SWISS,
                                        caption.model.settings.fontFace.c_str()));
    caption.stripDirty = true;
    caption.layoutDirty = true;
    caption.formatDirty = true;
}
