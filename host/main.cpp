// The game's entry: the Qt application, our platform on it, and the program's
// three windows made, shown and run until the player ends the game.

#include "host/EndSignals.h"
#include "host/Game.h"
#include "host/PlatformChoice.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // Native Wayland in a Wayland session; X otherwise.
    bamso::host::choosePlatform();
    // Qt wants the arguments; the game reads none of them.
    QApplication qtApp(argc, argv);
    bamso::host::prepareApplication();
    bamso::host::Game game;
    // Ending the session ends the game as its Close command does.
    bamso::host::EndSignals endSignals([&game] { game.program.app.terminate(); });
    QApplication::exec();
    return 0;
}
