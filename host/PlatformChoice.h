#pragma once

// Which of Qt's window systems the game starts on. In a Wayland session the
// game talks to the compositor itself, which alone knows where its panels are
// and can fit the window between them; without the Wayland plugin, or outside
// a Wayland session, it runs on X as it always has. A platform the player
// names in QT_QPA_PLATFORM is always kept.

#include <string>

namespace bamso::host {

// What the session tells about its display servers.
struct SessionDisplays {
    std::string requestedPlatform; // QT_QPA_PLATFORM
    std::string waylandDisplay;    // WAYLAND_DISPLAY
    std::string sessionType;       // XDG_SESSION_TYPE
};

// The platform list to hand Qt, or empty to leave Qt's own choice.
std::string platformFor(const SessionDisplays& session);

// Reads the session and sets QT_QPA_PLATFORM. Call before the QApplication.
void choosePlatform();

// Whether the compositor, not the game, places and sizes the top-level
// windows (Wayland). Call once the QApplication exists.
bool compositorPlacesWindows();

} // namespace bamso::host
