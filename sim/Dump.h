#pragma once

// The picture of the running program that a `dump` prints: the game state, the
// windows, every element, menu item and timer, and the About animation.

#include "sim/Json.h"
#include "sim/SimPlatform.h"
#include "toolkit/Application.h"

namespace bamso::sim {

struct ProgramView {
    Json state;
    Json windows;
    Json elements;
    Json about;
};

ProgramView describe(const kit::Application& app);
// As the ended program is reported: no window visible or active, the sound
// directory released; everything else as it was last.
ProgramView asEnded(ProgramView view);

Json boxJson(const Box& box);

} // namespace bamso::sim
