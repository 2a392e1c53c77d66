// The timers' schedule for hosts that keep their own clock (the driver's
// virtual clock, the browser's): when ticks fall due, in which order, and
// which are owed after a blocking pause.

#include "support/FakePlatform.h"
#include "toolkit/TimerSchedule.h"

#include <gtest/gtest.h>

namespace bamso::test {
namespace {

struct HandClock : kit::TimerSchedule {
    std::int64_t moment = 0;
    std::int64_t now() const override { return moment; }
};

struct ClockPlatform : FakePlatform {
    HandClock clock;
    kit::TimerService& timers() override { return clock; }
};

struct Schedule : ::testing::Test {
    ClockPlatform platform;
    HandClock& clock = platform.clock;
    kit::Application app{platform};
    TestForm form{app};
    // Declared in this order: ticks due together come so.
    kit::Timer& fazy = form.makeTimer("Fazy", 200);
    kit::Timer& move = form.makeTimer("Move", 150);
    kit::Timer& mouse = form.makeTimer("Mouse", 100);

    // Delivers every tick due up to `until`, as a host's loop does, and
    // returns them as "name@moment".
    std::vector<std::string> runTo(std::int64_t until)
    {
        std::vector<std::string> ticks;
        while (kit::Timer* t = clock.nextDue(until)) {
            clock.moment = clock.dueOf(*t);
            ticks.push_back(t->name() + "@" + std::to_string(clock.moment));
            clock.bookNextPeriod(*t);
        }
        clock.moment = until;
        return ticks;
    }
};

TEST_F(Schedule, TicksComeInTimeOrderAndTiesInDeclarationOrder)
{
    mouse.start();
    move.start();
    fazy.start();
    EXPECT_EQ(runTo(300), (std::vector<std::string>{"Mouse@100", "Move@150", "Fazy@200", "Mouse@200", "Move@300",
                                                     "Mouse@300"}));
    EXPECT_EQ(clock.nextMoment(), 400);
}

TEST_F(Schedule, StartingBeginsAFullPeriodAndANewIntervalRestartsIt)
{
    clock.moment = 40;
    mouse.start();
    EXPECT_EQ(clock.dueOf(mouse), 140);
    clock.moment = 90;
    mouse.start();
    EXPECT_EQ(clock.dueOf(mouse), 140) << "enabling a running timer changes nothing";
    mouse.setInterval(70);
    EXPECT_EQ(clock.dueOf(mouse), 160) << "a new interval restarts the period from now";
    mouse.stop();
    EXPECT_FALSE(clock.running(mouse));
    EXPECT_EQ(clock.nextDue(1000), nullptr);
    EXPECT_LT(clock.nextMoment(), 0) << "no timer ticks";
}

TEST_F(Schedule, ATimerWithoutAnIntervalNeverTicks)
{
    mouse.setInterval(0);
    mouse.start();
    EXPECT_TRUE(clock.running(mouse));
    EXPECT_EQ(clock.nextDue(100000), nullptr);
    EXPECT_LT(clock.nextMoment(), 0);
}

TEST_F(Schedule, ALateTickKeepsTheTimerOnItsGrid)
{
    mouse.start();
    // Delivered at 370 instead of 100: the next is the first grid point after, 400.
    clock.bookAfter(mouse, 370);
    EXPECT_EQ(clock.dueOf(mouse), 400);
    clock.bookAfter(mouse, 400);
    EXPECT_EQ(clock.dueOf(mouse), 500) << "a tick on time books the next period";
}

TEST_F(Schedule, APauseOwesOneTickPerTimerThatFellDueInDeclarationOrder)
{
    mouse.start();
    fazy.start();
    move.start();
    // A blocking pause of a second: each timer slept through several periods.
    clock.moment = 1000;
    clock.paused();
    EXPECT_TRUE(clock.lateTicksOwed());
    std::vector<std::string> owed;
    while (kit::Timer* t = clock.nextLateTimer(clock.moment)) {
        owed.push_back(t->name());
        clock.bookAfter(*t, clock.moment);
    }
    EXPECT_EQ(owed, (std::vector<std::string>{"Fazy", "Move", "Mouse"}));
    EXPECT_FALSE(clock.lateTicksOwed());
    EXPECT_EQ(clock.dueOf(mouse), 1100);
    EXPECT_EQ(clock.dueOf(move), 1050);
}

TEST_F(Schedule, ATimerRestartedOrStoppedDuringThePauseDebtOwesNothing)
{
    mouse.start();
    fazy.start();
    move.start();
    clock.moment = 1000;
    clock.paused();
    ASSERT_EQ(clock.nextLateTimer(clock.moment), &fazy);
    // Between two late ticks (a box opened by the first, say) one timer is
    // retimed and one stopped: neither is owed a tick any more.
    move.setInterval(300);
    mouse.stop();
    EXPECT_EQ(clock.nextLateTimer(clock.moment), nullptr);
}

TEST_F(Schedule, AForgottenTimerLeavesTheSchedule)
{
    {
        TestForm other{app};
        kit::Timer& t = other.makeTimer("Gone", 10);
        t.start();
        EXPECT_EQ(clock.nextMoment(), 10);
    }
    EXPECT_LT(clock.nextMoment(), 0);
}

} // namespace
} // namespace bamso::test
