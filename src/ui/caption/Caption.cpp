#include "ui/caption/Caption.h"

#include "ui/caption/CaptionLayout.h"
#include "ui/caption/composition/CompositionRenderer.h"

Caption::Caption(Model& shown) : model(shown), composition(std::make_unique<CompositionCaptionRenderer>()) {}

Caption::~Caption() = default;
