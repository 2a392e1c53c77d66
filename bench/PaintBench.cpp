// What painting the game window costs: a full repaint at three work-area sizes
// beside the least a full frame can cost (one blit of a ready image of the
// same size into the same target), and the repaint of one walking step.
//
// The device pixel ratio is the application's: run with QT_SCALE_FACTOR=2
// for the sharp-screen case. Names carry the size and the ratio.

#include "support/BenchPlatform.h"
#include "app/Program.h"
#include "host/FormView.h"
#include "host/PictureCache.h"
#include "host/QtLook.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QRegion>

#include <cstdint>
#include <memory>
#include <string>

namespace bamso::bench {
namespace {

// The window's frame as the game reckons it: the client area is the work
// area less this.
constexpr int kFrameWidth = 6;
constexpr int kFrameHeight = 44;

// The format a raster backing store paints into.
constexpr QImage::Format kTargetFormat = QImage::Format_RGB32;

QRect toQRect(const kit::Rect& r)
{
    return {r.left, r.top, r.width, r.height};
}

// Passes everything on to the view and keeps what was invalidated, so that
// exactly that can be repainted.
struct InvalidationRecorder : kit::FormObserver {
    kit::FormObserver* next = nullptr;
    QRegion region;
    void invalidated(const kit::Rect& r) override
    {
        region += toQRect(r);
        next->invalidated(r);
    }
    void elementChanged(kit::Element& e) override { next->elementChanged(e); }
    void menuItemChanged(kit::MenuItem& item) override { next->menuItemChanged(item); }
    void geometryChanged() override { next->geometryChanged(); }
};

// The game window over a work area, its view never shown: it is rendered into
// an image as a backing store would be.
struct PaintedGame {
    BenchPlatform platform;
    Program program{platform};
    host::PictureCache pictures;
    std::unique_ptr<host::FormView> view;
    InvalidationRecorder recorder;
    TForm1* form = nullptr;
    qreal ratio = 1.0;
    QImage target;

    explicit PaintedGame(QSize workArea)
    {
        program.create();
        program.showMainWindow();
        form = program.Form1.get();
        view = std::make_unique<host::FormView>(*form, pictures);
        form->placeOver({0, 0, workArea.width(), workArea.height()});
        view->resize(workArea.width() - kFrameWidth, workArea.height() - kFrameHeight);
        // The park as the player sees it once the mouse's timer has ticked.
        form->TimerMouseTimer();
        recorder.next = view.get();
        form->setObserver(&recorder);
        ratio = view->devicePixelRatioF();
        target = QImage(view->size() * ratio, kTargetFormat);
        target.setDevicePixelRatio(ratio);
        target.fill(Qt::black);
        // The first frame may render the artwork; the ones measured must not.
        paint();
        recorder.region = {};
    }
    ~PaintedGame()
    {
        form->setObserver(view.get());
        view.reset();
    }
    void paint(const QRegion& region = {}) { view->render(&target, QPoint(), region); }
};

std::string sizeName(QSize s)
{
    const qreal ratio = qApp->devicePixelRatio();
    return std::to_string(s.width()) + "x" + std::to_string(s.height()) + "@" + std::to_string(qRound(ratio)) + "x";
}

void FullRepaint(benchmark::State& st, QSize workArea)
{
    PaintedGame g(workArea);
    const int rendersBefore = g.pictures.renderCount();
    const int madeBefore = g.pictures.pixmapsMade();
    for (auto _ : st) {
        g.paint();
        benchmark::DoNotOptimize(g.target.constBits());
    }
    // Steady state: nothing rasterised, scaled or loaded.
    st.counters["renders"] = g.pictures.renderCount() - rendersBefore;
    st.counters["made"] = g.pictures.pixmapsMade() - madeBefore;
    st.counters["pixels"] = double(g.target.width()) * g.target.height();
}

// The floor: one ready image of the whole client area drawn into the same
// target, painter and all.
void SingleBlit(benchmark::State& st, QSize workArea)
{
    const qreal ratio = qApp->devicePixelRatio();
    const QSize client(workArea.width() - kFrameWidth, workArea.height() - kFrameHeight);
    QImage target(client * ratio, kTargetFormat);
    target.setDevicePixelRatio(ratio);
    target.fill(Qt::black);
    QImage ready(client * ratio, kTargetFormat);
    ready.setDevicePixelRatio(ratio);
    ready.fill(QColor(192, 192, 192));
    for (auto _ : st) {
        QPainter p(&target);
        p.drawImage(QPoint(0, 0), ready);
        p.end();
        benchmark::DoNotOptimize(target.constBits());
    }
    st.counters["pixels"] = double(target.width()) * target.height();
}

// One step of the walk, then the repaint of what it invalidated and nothing
// else. Reports the repainted area as a share of the window's.
void WalkingStep(benchmark::State& st, QSize workArea)
{
    PaintedGame g(workArea);
    TForm1& f = *g.form;
    f.ShapeCel->setLeft(100000); // a marker he never reaches
    g.paint();
    g.recorder.region = {};
    const int rendersBefore = g.pictures.renderCount();
    const int madeBefore = g.pictures.pixmapsMade();
    double area = 0;
    std::int64_t steps = 0;
    for (auto _ : st) {
        f.TimerMoveTimer();
        g.paint(g.recorder.region);
        for (const QRect& r : g.recorder.region)
            area += double(r.width()) * r.height();
        ++steps;
        g.recorder.region = {};
        if (f.state.HeroX > f.state.RightEdge - 60) {
            // Back to the left of the same scene, outside the measurement.
            st.PauseTiming();
            f.ImageBamso->setLeft(40);
            f.state.HeroX = 63;
            g.paint();
            g.recorder.region = {};
            st.ResumeTiming();
        }
    }
    const double full = double(g.view->width()) * g.view->height();
    st.counters["area_share"] = steps ? area / steps / full : 0;
    st.counters["renders"] = g.pictures.renderCount() - rendersBefore;
    st.counters["made"] = g.pictures.pixmapsMade() - madeBefore;
}

} // namespace
} // namespace bamso::bench

// Google Benchmark's own main, renamed: it runs once the Qt application and
// the benchmarks named after its screen exist.
#define main runBenchmarks
BENCHMARK_MAIN();
#undef main

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bamso::host::installTextMeasure();

    using namespace bamso::bench;
    for (QSize area : {QSize(1366, 728), QSize(1920, 1040), QSize(3840, 2120)}) {
        const std::string name = sizeName(area);
        benchmark::RegisterBenchmark(("FullRepaint/" + name).c_str(), FullRepaint, area)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("SingleBlit/" + name).c_str(), SingleBlit, area)->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark(("WalkingStep/" + sizeName({1920, 1040})).c_str(), WalkingStep, QSize(1920, 1040))
        ->Unit(benchmark::kMicrosecond);
    return runBenchmarks(argc, argv);
}
