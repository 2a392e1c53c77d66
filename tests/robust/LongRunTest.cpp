// A whole day of virtual time with the mouse running and Bamso walking to and
// fro: the game keeps to its rules and its memory stays flat.

#include "sim/Json.h"
#include "sim/Sim.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace bamso::robust {
namespace {

long residentKiB()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * 4;
}

TEST(LongRun, ADayOfWalkingBesideTheMouse)
{
    sim::Sim session;
    session.exec("workarea 0 0 638 453\nstart");
    bamso::TForm1& f = *session.engine().game();
    // The client area starts at (3, 41); the marker sits 8 and 48 from the
    // window's corner. Walk right into the school, outdoors: the mouse runs
    // below but can never catch Bamso up here.
    session.exec("click 620 90\nadvance 20000");
    ASSERT_EQ(f.state.Scene, 2);
    ASSERT_EQ(f.state.Indoors, 0);

    constexpr int kCycleMs = 20000;
    constexpr int kCycles = 24 * 3600 * 1000 / kCycleMs;
    long residentAfterAnHour = 0;
    int mouseWraps = 0;
    int lastMouseLeft = f.ImageMouse->left();
    for (int cycle = 0; cycle < kCycles; ++cycle) {
        session.exec("click 160 90\nadvance 10000\nclick 460 90\nadvance 10000");
        if (f.ImageMouse->left() < lastMouseLeft)
            ++mouseWraps;
        lastMouseLeft = f.ImageMouse->left();
        if (cycle % 360 == 0)
            session.exec("dump"); // the event log is emptied by each dump
        if (cycle == 180)
            residentAfterAnHour = residentKiB();
        ASSERT_EQ(f.state.Scene, 2) << "cycle " << cycle;
    }

    EXPECT_GT(mouseWraps, 1000) << "the mouse ran and wrapped all day";
    EXPECT_EQ(f.state.Stage, 0);
    EXPECT_GE(f.state.WalkPhase, 0);
    EXPECT_LE(f.state.WalkPhase, 5);
    EXPECT_GE(f.ImageMouse->left(), -f.ImageMouse->height());
    EXPECT_LT(f.ImageMouse->left(), f.state.RightEdge);
    EXPECT_GT(f.ImageBamso->left(), 0);
    EXPECT_LT(f.ImageBamso->left(), f.state.RightEdge);
    const auto last = sim::Json::parse(session.exec("dump"));
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ((*last)["t"].asInt(), 20000 + std::int64_t{kCycles} * kCycleMs) << "the clock ran the whole day";
#ifndef __SANITIZE_ADDRESS__
    // The sanitizer's quarantine keeps freed memory on purpose; measure without it.
    EXPECT_LT(residentKiB() - residentAfterAnHour, 4096) << "memory grew over the day";
#else
    (void)residentAfterAnHour;
#endif
}

} // namespace
} // namespace bamso::robust
