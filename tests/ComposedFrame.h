// The program's next caption frame composed by a layered renderer, handed
// over as the caption window hands it: what it settles is kept.
#pragma once

#include "app/AppState.h"
#include "ui/caption/Caption.h"
#include "ui/caption/CaptionLayout.h"
#include "ui/caption/LayeredRenderer.h"

// One frame as the caption window presents it. A paused caption's window
// goes on presenting frames until its list is measured, and so does this.
inline bool ComposeProgramFrame(LayeredCaptionRenderer& renderer, int width, int height) {
    bool composed = false;
    int frames = 0;
    do {
        CaptionFrame frame = ProgramCaptionFrame(*g_app.caption, width, height, g_app.caption->stripDirty);
        composed = renderer.ComposeFrame(frame);
        KeepCaptionFrame(*g_app.caption, frame, g_app.caption->stripDirty);
    } while (composed && g_app.model.paused && renderer.measuring() && ++frames < 100000);
    return composed;
}
