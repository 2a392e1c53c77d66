#pragma once

#include "Geometry.h"

#include <string>

namespace bamso::kit {

class Form;
class TimerService;

enum class BoxIcon { Warning, Information, Error };

// The sound player: open loads the whole file and waits; a new open first stops
// and closes the sound before it; play returns at once.
class SoundDevice {
public:
    virtual ~SoundDevice() = default;
    // Empty on success, otherwise the sound system's error text.
    virtual std::string open(const std::string& path) = 0;
    virtual void play() = 0;
    virtual void close() = 0;
};

// Everything the game asks of the machine it runs on. The real game gets it
// from the Qt host; the headless driver and the tests simulate it.
class Platform {
public:
    virtual ~Platform() = default;

    virtual TimerService& timers() = 0;
    // The cursor's position on the screen now.
    virtual Point cursorPos() = 0;
    // Blocks the game for a while: no event is handled meanwhile.
    virtual void sleep(int ms) = 0;
    // A modal box with one OK button; returns when it is dismissed.
    virtual void messageBox(const std::string& caption, const std::string& text, BoxIcon icon) = 0;
    virtual SoundDevice& sound() = 0;
    // A request to the help viewer: command 1 opens topic `data`, 11 shows the
    // contents and index, 2 closes the viewer.
    virtual void help(const std::string& file, int command, int data) = 0;
    // Opens a web or mailto: address in the user's default program.
    virtual void shellOpen(const std::string& address) = 0;
    // Ends the event loop after the current event.
    virtual void terminate() = 0;
    // The directory of the running executable, ending in a separator.
    virtual std::string executableDir() = 0;
    // Is there a regular file at the path? The file name matches without regard to case.
    virtual bool fileExists(const std::string& path) = 0;

    // Window set: showing brings the window to the front and activates it.
    virtual void showWindow(Form& form) = 0;
    virtual void hideWindow(Form& form) = 0;
};

// Help engine commands.
namespace help {
inline constexpr int Context = 1;
inline constexpr int Quit = 2;
inline constexpr int Finder = 11;
} // namespace help

} // namespace bamso::kit
