#include "ui/caption/Caption.h"

#include "ui/caption/CaptionLayout.h"
#include "ui/caption/CaptionMotion.h"
#include "ui/caption/composition/CompositionRenderer.h"
#include "platform/VBlankWatch.h"

Caption::Caption(Model& shown) : model(shown), composition(std::make_unique<CompositionCaptionRenderer>()) {}

// The clock's timer is handed this record: it stops before the record goes.
Caption::~Caption() { StopCaptionClock(*this, motion.clockWindow); }
