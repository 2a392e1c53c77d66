// The game started as main() starts it, ended the moment its game window's
// view has painted its first frame. bench/run times it against blank_window.

#include "Harness.h"
#include "app/Program.h"
#include "app/VersionInfo.h"
#include "host/FormView.h"
#include "host/ProgramIcon.h"
#include "host/QtLook.h"
#include "host/QtPlatform.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication qtApp(argc, argv);
    bamso::bench::quitAtFirstPaint([](QObject* o) {
        auto* view = dynamic_cast<bamso::host::FormView*>(o);
        return view && view->form().placement() == kit::Placement::OverWorkArea;
    });
    QApplication::setApplicationName(QStringLiteral("Zovazo Bamso"));
    QApplication::setOrganizationName(QString::fromLatin1(bamso::version::CompanyName));
    QApplication::setApplicationVersion(QString::fromLatin1(bamso::version::ProductVersion));
    QApplication::setWindowIcon(bamso::host::programIcon());
    QApplication::setQuitOnLastWindowClosed(false);
    bamso::host::installTextMeasure();

    bamso::host::QtPlatform platform;
    bamso::Program program(platform);
    program.create();
    program.showMainWindow();
    QApplication::exec();

    platform.releaseWindows();
    program.shutDown();
    return 1; // the first paint never came
}
