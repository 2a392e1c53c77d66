/*
 * Every service is answered with no effect: timers are never driven, sound opens to an empty
 * string, sleeps return at once and every file counts as present, so only the game's own code is
 * timed.
 */
#pragma once

// A quiet platform for measuring the rules alone: no clock, no sound, no boxes.

#include "toolkit/Form.h"
#include "toolkit/Platform.h"
#include "toolkit/Timer.h"

namespace bamso::bench {

// Since nothing here fires a timer, a benchmark calls the timer handlers itself.
struct QuietTimers : kit::TimerService {
    void timerStarted(kit::Timer&) override {}
    void timerStopped(kit::Timer&) override {}
    void timerRetimed(kit::Timer&) override {}
    void timerDestroyed(kit::Timer&) override {}
};

struct QuietSound : kit::SoundDevice {
    std::string open(const std::string&) override { return {}; }
    void play() override {}
    void close() override {}
};

struct BenchPlatform : kit::Platform {
    QuietTimers quietTimers;
    QuietSound quietSound;
    // A fixed cursor at (300, 200) unless a benchmark moves it.
    kit::Point cursor{300, 200};

    kit::TimerService& timers() override { return quietTimers; }
    kit::Point cursorPos() override { return cursor; }
    void sleep(int) override {}
    void messageBox(const std::string&, const std::string&, kit::BoxIcon) override {}
    kit::SoundDevice& sound() override { return quietSound; }
    void help(const std::string&, int, int) override {}
    void shellOpen(const std::string&) override {}
    void terminate() override {}
    std::string executableDir() override { return "/bench/"; }
    bool fileExists(const std::string&) override { return true; }
    // Only the bookkeeping of showing: the form is marked shown and becomes the application's
    // active form.
    void showWindow(kit::Form& form) override
    {
        form.markShown();
        form.app().setActiveForm(&form);
    }
    void hideWindow(kit::Form& form) override { form.markHidden(); }
};

} // namespace bamso::bench
