#pragma once

// The machine the game runs on, as Qt gives it: timers, the cursor, message
// boxes, sound, help, the shell, and a Qt window for each of the game's
// windows.

#include "host/PictureCache.h"
#include "host/QtTimerDriver.h"
#include "toolkit/Platform.h"

#include <map>
#include <memory>
#include <string>

namespace bamso::host {

class FormWindow;
class HelpViewer;
class SdlSoundPlayer;
class WindowRoles;

class QtPlatform : public kit::Platform {
public:
    QtPlatform();
    ~QtPlatform() override;
    QtPlatform(const QtPlatform&) = delete;
    QtPlatform& operator=(const QtPlatform&) = delete;

    kit::TimerService& timers() override { return timers_; }
    kit::Point cursorPos() override;
    void sleep(int ms) override;
    void messageBox(const std::string& caption, const std::string& text, kit::BoxIcon icon) override;
    kit::SoundDevice& sound() override;
    void help(const std::string& file, int command, int data) override;
    void shellOpen(const std::string& address) override;
    void terminate() override;
    std::string executableDir() override;
    bool fileExists(const std::string& path) override;
    void showWindow(kit::Form& form) override;
    void hideWindow(kit::Form& form) override;

    // The Qt window of a game window; null before it was first shown.
    FormWindow* windowOf(const kit::Form& form) const;
    // The Qt window of a game window, made now if need be.
    FormWindow& windowFor(kit::Form& form);
    // Lets go of every Qt window. The game's windows must still exist.
    void releaseWindows();

    QtTimerDriver& timerDriver() { return timers_; }
    PictureCache& pictures() { return pictures_; }
    // Where the game looks for what lies beside the executable.
    void setExecutableDir(std::string dir) { executableDir_ = std::move(dir); }

private:
    QtTimerDriver timers_;
    PictureCache pictures_;
    std::unique_ptr<SdlSoundPlayer> sound_;
    std::unique_ptr<HelpViewer> help_;
    std::unique_ptr<WindowRoles> roles_;
    std::map<const kit::Form*, std::unique_ptr<FormWindow>> windows_;
    std::string executableDir_;
};

} // namespace bamso::host
