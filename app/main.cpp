// The game's entry: the Qt application, our platform on it, and the program's
// three windows made, shown and run until the player ends the game.

#include "app/Program.h"
#include "app/VersionInfo.h"
#include "host/ProgramIcon.h"
#include "host/QtLook.h"
#include "host/QtPlatform.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // Qt wants the arguments; the game reads none of them.
    QApplication qtApp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zovazo Bamso"));
    QApplication::setOrganizationName(QString::fromLatin1(bamso::version::CompanyName));
    QApplication::setApplicationVersion(QString::fromLatin1(bamso::version::ProductVersion));
    QApplication::setWindowIcon(bamso::host::programIcon());
    // The program ends through the game's own Close, not when a window goes.
    QApplication::setQuitOnLastWindowClosed(false);
    bamso::host::installTextMeasure();

    bamso::host::QtPlatform platform;
    bamso::Program program(platform);
    program.create();
    program.showMainWindow();
    QApplication::exec();

    // The views go before the windows they show.
    platform.releaseWindows();
    program.shutDown();
    return 0;
}
