// The game started as main() starts it, ended the moment its game window's
// view has painted its first frame. bench/run times it against blank_window.

#include "Harness.h"
#include "host/FormView.h"
#include "host/Game.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication qtApp(argc, argv);
    bamso::bench::quitAtFirstPaint([](QObject* o) {
        auto* view = dynamic_cast<bamso::host::FormView*>(o);
        return view && view->form().placement() == bamso::kit::Placement::OverWorkArea;
    });
    bamso::host::prepareApplication();
    {
        bamso::host::Game game;
        QApplication::exec();
    }
    return 1; // the first paint never came
}
