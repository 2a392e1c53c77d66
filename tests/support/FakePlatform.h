#pragma once

// A platform that records what the core asks of it, for tests that need no clock.

#include "toolkit/Form.h"
#include "toolkit/Platform.h"
#include "toolkit/Timer.h"

#include <functional>
#include <string>
#include <vector>

namespace bamso::test {

// Entries read "start ", "stop " or "retime " followed by the timer's name; destroyed timers are
// not logged.
struct FakeTimers : kit::TimerService {
    std::vector<std::string> log;
    void timerStarted(kit::Timer& t) override { log.push_back("start " + t.name()); }
    void timerStopped(kit::Timer& t) override { log.push_back("stop " + t.name()); }
    void timerRetimed(kit::Timer& t) override { log.push_back("retime " + t.name()); }
    void timerDestroyed(kit::Timer&) override {}
};

struct FakeSound : kit::SoundDevice {
    std::vector<std::string> opened;
    // Every open returns this string. It is empty unless a test sets it.
    std::string failWith;
    int plays = 0;
    std::string open(const std::string& path) override
    {
        opened.push_back(path);
        return failWith;
    }
    void play() override { ++plays; }
    void close() override {}
};

struct Box {
    std::string caption, text;
    kit::BoxIcon icon;
};

struct FakePlatform : kit::Platform {
    FakeTimers timerService;
    FakeSound soundDevice;
    std::vector<Box> boxes;
    std::function<void(const Box&)> onBox;
    std::vector<std::string> helpLog, shellLog;
    kit::Point cursor;
    bool soundFilePresent = true;
    int terminations = 0;

    kit::TimerService& timers() override { return timerService; }
    kit::Point cursorPos() override { return cursor; }
    void sleep(int) override {}
    void messageBox(const std::string& caption, const std::string& text, kit::BoxIcon icon) override
    {
        boxes.push_back({caption, text, icon});
        // The callback gets the entry already stored in boxes.
        if (onBox)
            onBox(boxes.back());
    }
    kit::SoundDevice& sound() override { return soundDevice; }
    void help(const std::string& file, int command, int data) override
    {
        // For example, help("bamso.hlp", 3, 0) logs "bamso.hlp 3 0".
        helpLog.push_back(file + " " + std::to_string(command) + " " + std::to_string(data));
    }
    void shellOpen(const std::string& address) override { shellLog.push_back(address); }
    void terminate() override { ++terminations; }
    std::string executableDir() override { return "/games/bamso/"; }
    // Gives the same answer for every path.
    bool fileExists(const std::string&) override { return soundFilePresent; }
    void showWindow(kit::Form& form) override
    {
        form.markShown();
        form.app().setActiveForm(&form);
    }
    void hideWindow(kit::Form& form) override { form.markHidden(); }
};

// A bare window to build elements on.
class TestForm : public kit::Form {
public:
    // Makes Form's protected builders public, so tests can put elements on a 200 by 100 main
    // window.
    explicit TestForm(kit::Application& app) : kit::Form(app, "Test", "Test", kit::mainWindowFrame, 200, 100) {}
    using kit::Form::make;
    using kit::Form::makeMenu;
    using kit::Form::makeTimer;
    using kit::Form::setDrawingOrder;
};

} // namespace bamso::test
