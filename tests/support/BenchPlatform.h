#pragma once

// A quiet platform for measuring the rules alone: no clock, no sound, no
// boxes; the game window becomes active when it is shown.

#include "support/QuietPlatform.h"

namespace bamso::bench {

struct BenchPlatform : kit::QuietPlatform {
    kit::Point cursorPos() override { return {300, 200}; }
    std::string executableDir() override { return "/bench/"; }
    void showWindow(kit::Form& form) override
    {
        form.markShown();
        form.app().setActiveForm(&form);
    }
};

} // namespace bamso::bench
