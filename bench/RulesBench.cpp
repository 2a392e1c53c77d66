// What one event of the game costs in the rules alone.

#include "support/BenchPlatform.h"
#include "app/Program.h"

#include <benchmark/benchmark.h>

namespace bamso::bench {
namespace {

struct Game {
    BenchPlatform platform;
    Program program{platform};
    TForm1* form = nullptr;
    Game()
    {
        program.create();
        program.showMainWindow();
        form = program.Form1.get();
        form->placeOver({0, 0, 1920, 1040});
    }
};

// One walking tick: the step, the edge rules and the scene contents.
void WalkingTick(benchmark::State& st)
{
    Game g;
    TForm1& f = *g.form;
    f.ShapeCel->setLeft(100000); // a marker he never reaches
    for (auto _ : st) {
        f.TimerMoveTimer();
        if (f.state.Scene == 4 && f.state.HeroX > 1800) {
            f.ImageBamso->setLeft(40);
            f.state.HeroX = 63;
        }
    }
}
BENCHMARK(WalkingTick);

// One tick of the running mouse in the corridor.
void MouseTick(benchmark::State& st)
{
    Game g;
    TForm1& f = *g.form;
    f.state.Scene = 2;
    for (auto _ : st)
        f.TimerMouseTimer();
}
BENCHMARK(MouseTick);

void ArrangeWindow(benchmark::State& st)
{
    Game g;
    for (auto _ : st)
        g.form->ArrangeWindow();
}
BENCHMARK(ArrangeWindow);

// The letter read, then the stage put back for the next round.
void DoAction(benchmark::State& st)
{
    Game g;
    TForm1& f = *g.form;
    for (auto _ : st) {
        f.state.Stage = 0;
        f.DoAction();
    }
}
BENCHMARK(DoAction);

} // namespace
} // namespace bamso::bench

BENCHMARK_MAIN();
