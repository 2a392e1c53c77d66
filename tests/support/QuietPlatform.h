#pragma once

// A platform that does nothing: for build tools and benchmarks that make the
// game's windows only to read or measure them. Nothing is shown, played or timed.

#include "toolkit/Form.h"
#include "toolkit/Platform.h"
#include "toolkit/Timer.h"

namespace bamso::kit {

struct QuietTimers : TimerService {
    void timerStarted(Timer&) override {}
    void timerStopped(Timer&) override {}
    void timerRetimed(Timer&) override {}
    void timerDestroyed(Timer&) override {}
};

struct QuietSound : SoundDevice {
    std::string open(const std::string&) override { return {}; }
    void play() override {}
    void close() override {}
};

struct QuietPlatform : Platform {
    QuietTimers quietTimers;
    QuietSound quietSound;

    TimerService& timers() override { return quietTimers; }
    Point cursorPos() override { return {}; }
    void sleep(int) override {}
    void messageBox(const std::string&, const std::string&, BoxIcon) override {}
    SoundDevice& sound() override { return quietSound; }
    void help(const std::string&, int, int) override {}
    void shellOpen(const std::string&) override {}
    void terminate() override {}
    std::string executableDir() override { return "/"; }
    bool fileExists(const std::string&) override { return true; }
    void showWindow(Form& form) override { form.markShown(); }
    void hideWindow(Form& form) override { form.markHidden(); }
};

} // namespace bamso::kit
