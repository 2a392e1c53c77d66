#pragma once

// The game as the program runs it: the application-wide settings, then the
// Qt platform with the program's three windows made and the game window shown.

#include "app/Program.h"
#include "host/QtPlatform.h"

namespace bamso::host {

// Name, maker, version and icon of the application, and real font metrics for
// the labels. Call once the QApplication exists.
void prepareApplication();

class Game {
public:
    // Makes the windows (a missing-sound box waits here) and shows the game window.
    Game();
    // The views go before the windows they show; then the program shuts down.
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    QtPlatform platform;
    Program program{platform};
};

} // namespace bamso::host
