// The game's entry: the Qt application, our platform on it, and the program's
// three windows made, shown and run until the player ends the game.

#include "host/Game.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // Qt wants the arguments; the game reads none of them.
    QApplication qtApp(argc, argv);
    bamso::host::prepareApplication();
    bamso::host::Game game;
    QApplication::exec();
    return 0;
}
