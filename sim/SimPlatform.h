#pragma once

// The machine the game runs on, simulated: virtual time, a cursor the script
// moves, message boxes that wait for `dismiss`, the sound directory, the help
// engine and the shell (both only recorded), and the window manager's share of
// showing, hiding and activating windows.

#include "sim/EventLog.h"
#include "sim/SimSound.h"
#include "sim/VirtualClock.h"
#include "toolkit/Form.h"

#include <string>
#include <vector>

namespace bamso::sim {

struct Box {
    std::string caption;
    std::string text;
    kit::BoxIcon icon;
};

// Runs a modal box: returns when the box has been dismissed.
class ModalLoop {
public:
    virtual ~ModalLoop() = default;
    virtual void runBox(Box box) = 0;
};

class SimPlatform : public kit::Platform {
public:
    explicit SimPlatform(ModalLoop& modal);

    EventLog events;
    VirtualClock clock;
    SimSound player{events};
    kit::Point cursor;
    kit::Rect workArea{0, 0, 638, 453};
    bool terminateRequested = false;

    kit::TimerService& timers() override { return clock; }
    kit::Point cursorPos() override { return cursor; }
    void sleep(int ms) override;
    void messageBox(const std::string& caption, const std::string& text, kit::BoxIcon icon) override;
    kit::SoundDevice& sound() override { return player; }
    void help(const std::string& file, int command, int data) override;
    void shellOpen(const std::string& address) override;
    void terminate() override { terminateRequested = true; }
    std::string executableDir() override { return kExecutableDir; }
    bool fileExists(const std::string& path) override { return player.exists(path); }

    // Showing places a window by its kind the first time (or always, for the
    // game window), brings it to the front and activates it.
    void showWindow(kit::Form& form) override;
    // Hiding the active window activates the topmost visible window left.
    void hideWindow(kit::Form& form) override;
    // The window comes to the front and becomes the active one.
    void activate(kit::Form& form);
    // The windows are going away with the program.
    void forgetWindows() { zOrder_.clear(); }

private:
    void toFront(kit::Form& form);

    ModalLoop& modal_;
    std::vector<kit::Form*> zOrder_; // visible windows, bottom first
};

const char* iconName(kit::BoxIcon icon);

} // namespace bamso::sim
