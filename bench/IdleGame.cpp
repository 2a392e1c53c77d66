// The game left alone, as main() starts it, while its CPU time and repaints
// are counted.
//
//   idle_game --scene 1 --seconds 20   Bamso stands in the park: the mouse's
//                                      timer runs but nothing shows
//   idle_game --scene 2 --seconds 20   he has walked to the school and stands
//                                      there: the mouse runs in the corridor
//
// Prints what bench/run tabulates: CPU seconds over the wall time, the paints
// of the game's view and their area, the mouse's box, the paints that reached
// beyond the mouse's old and new boxes, and the peak resident memory.

#include "Harness.h"
#include "host/FormView.h"
#include "host/FormWindow.h"
#include "host/Game.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <string>

namespace kit = bamso::kit;

namespace {
// Where the mouse shows; nothing while it is hidden.
QRect mouseBox(const bamso::TForm1& form)
{
    const kit::Image& m = *form.ImageMouse;
    if (!m.showing())
        return {};
    const kit::Rect r = m.clientBounds();
    return {r.left, r.top, r.width, r.height};
}
} // namespace

int main(int argc, char* argv[])
{
    int scene = 1;
    double seconds = 20;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--scene") == 0)
            scene = std::stoi(argv[i + 1]);
        else if (std::strcmp(argv[i], "--seconds") == 0)
            seconds = std::stod(argv[i + 1]);
    }

    QApplication qtApp(argc, argv);
    bamso::host::prepareApplication();
    bamso::host::Game game;
    bamso::host::QtPlatform& platform = game.platform;

    bamso::TForm1& form = *game.program.Form1;
    bamso::host::FormWindow* window = platform.windowOf(form);
    if (!window) {
        std::fprintf(stderr, "idle_game: no game window\n");
        return 1;
    }
    bamso::bench::PaintCounter counter(window->view());
    bamso::bench::runFor(1.0);

    if (scene == 2) {
        // As a click far to the right would: he walks off into the next scene,
        // and there he is sent to the middle of it.
        form.ShapeCel->setLeft(1000000);
        form.TimerMove->start();
        const bool there = bamso::bench::runUntil([&] { return form.state.Scene == 2; }, 120);
        form.ShapeCel->setLeft(form.clientWidth() / 2);
        const bool stopped = bamso::bench::runUntil([&] { return !form.TimerMove->enabled(); }, 120);
        if (!there || !stopped || form.state.Scene != 2) {
            std::fprintf(stderr, "idle_game: Bamso did not reach scene 2 and stop (scene %d)\n", form.state.Scene);
            return 1;
        }
    }
    // Whatever the arrival or the first frames still have to paint.
    bamso::bench::runFor(2.0);

    // Each paint may cover the mouse's box as it was at the paint before and
    // as it is now; anything else is a stray paint.
    QRect mouseBefore = mouseBox(form);
    long stray = 0;
    double strayArea = 0;
    counter.onPaint = [&](const QRegion& region) {
        const QRect mouseNow = mouseBox(form);
        QRegion allowed = QRegion(mouseBefore) + mouseNow;
        // Two ticks in one frame: the path between counts as the mouse's too.
        if (mouseBefore.top() == mouseNow.top() && mouseNow.left() >= mouseBefore.left())
            allowed += mouseBefore.united(mouseNow);
        const QRegion beyond = region - allowed;
        if (!beyond.isEmpty()) {
            ++stray;
            for (const QRect& r : beyond)
                strayArea += double(r.width()) * r.height();
        }
        mouseBefore = mouseNow;
    };
    // The mouse's ticks, counted at the timer behind the game's TimerMouse.
    long ticks = 0;
    if (QTimer* timer = platform.timerDriver().qtTimer(*form.TimerMouse))
        QObject::connect(timer, &QTimer::timeout, [&ticks] { ++ticks; });
    counter.reset();
    const bamso::bench::Usage before = bamso::bench::processUsage();
    bamso::bench::runFor(seconds);
    const bamso::bench::Usage after = bamso::bench::processUsage();

    const kit::Rect mouse = form.ImageMouse->bounds();
    std::printf("scene %d\ncpu_seconds %.4f\nwall_seconds %.1f\nmouse_ticks %ld\npaints %ld\npaint_area %.0f\n"
                "mouse_area %d\nstray_paints %ld\nstray_area %.0f\npeak_kib %ld\n",
                form.state.Scene, after.cpuSeconds - before.cpuSeconds, seconds, ticks, counter.paints(),
                counter.area(), mouse.width * mouse.height, stray, strayArea, after.peakKiB);
    std::fflush(stdout);
    return 0;
}
