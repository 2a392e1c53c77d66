// The least a Qt program with a main window and a menu bar costs, for
// comparison with the game.
//
//   blank_window                  ends after its first paint (start-up)
//   blank_window --idle SECONDS   stays up, then reports what idle_game reports

#include "Harness.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char* argv[])
{
    QApplication qtApp(argc, argv);
    double idleSeconds = -1;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--idle") == 0)
            idleSeconds = std::stod(argv[i + 1]);

    QMainWindow window;
    auto* central = new QWidget(&window);
    central->setObjectName(QStringLiteral("blank"));
    central->setAutoFillBackground(true);
    window.setCentralWidget(central);
    if (idleSeconds < 0)
        bamso::bench::quitAtFirstPaint([central](QObject* o) { return o == central; });
    window.setWindowTitle(QStringLiteral("Blank"));
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("E&xit"), &qtApp, &QApplication::quit);
    QMenu* help = window.menuBar()->addMenu(QStringLiteral("&Help"));
    help->addAction(QStringLiteral("&About"));
    window.setGeometry(window.screen()->availableGeometry());
    window.show();
    if (idleSeconds < 0)
        return QApplication::exec();

    bamso::bench::PaintCounter counter(*central);
    bamso::bench::runFor(2.0);
    counter.reset();
    const bamso::bench::Usage before = bamso::bench::processUsage();
    bamso::bench::runFor(idleSeconds);
    const bamso::bench::Usage after = bamso::bench::processUsage();
    std::printf("cpu_seconds %.4f\nwall_seconds %.1f\npaints %ld\npeak_kib %ld\n", after.cpuSeconds - before.cpuSeconds,
                idleSeconds, counter.paints(), after.peakKiB);
    return 0;
}
