#include "host/Game.h"

#include "version/Version.h"
#include "host/ProgramIcon.h"
#include "host/QtLook.h"

#include <QApplication>

namespace bamso::host {

void prepareApplication()
{
    QApplication::setApplicationName(QString::fromLatin1(version::ProductName));
    QApplication::setOrganizationName(QString::fromLatin1(version::CompanyName));
    QApplication::setApplicationVersion(QString::fromLatin1(version::Number));
    // Ties the running window to its desktop entry and icon: the Wayland
    // app_id, and what a dock or task bar looks the program up by.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(version::DesktopId));
    QApplication::setWindowIcon(programIcon());
    // The program ends through the game's own Close, not when a window goes.
    QApplication::setQuitOnLastWindowClosed(false);
    installTextMeasure();
}

Game::Game()
{
    program.create();
    program.showMainWindow();
}

Game::~Game()
{
    platform.releaseWindows();
    program.shutDown();
}

} // namespace bamso::host
