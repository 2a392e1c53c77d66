// The page's clock for the game's timers, on a clock the test moves: which
// tick comes next, how a late tick keeps the timer's period grid, and which
// timers are owed a tick after a blocking pause.

#include "support/QuietPlatform.h"
#include "web/BrowserClock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kit = bamso::kit;

namespace {

struct ClockPlatform : kit::QuietPlatform {
    std::int64_t moment = 1000;
    bamso::web::BrowserClock clock{[this] { return moment; }};
    kit::TimerService& timers() override { return clock; }
};

class TimerForm : public kit::Form {
public:
    explicit TimerForm(kit::Application& app) : kit::Form(app, "F", "F", kit::mainWindowFrame, 100, 100) {}
    kit::Timer& timer(const std::string& name, int interval) { return makeTimer(name, interval); }
};

class PageClock : public testing::Test {
protected:
    ClockPlatform platform;
    kit::Application app{platform};
    TimerForm form{app};
    bamso::web::BrowserClock& clock = platform.clock;

    // Takes every tick due by `until`, in the order the page's loop takes them.
    std::vector<std::string> ticksUntil(std::int64_t until)
    {
        std::vector<std::string> names;
        for (kit::Timer* t = clock.nextDue(until); t; t = clock.nextDue(until)) {
            platform.moment = std::max(platform.moment, clock.dueOf(*t));
            names.push_back(t->name() + "@" + std::to_string(platform.moment - 1000));
            clock.takeTick(*t, platform.moment);
        }
        platform.moment = until;
        return names;
    }
    std::vector<std::string> lateTicks()
    {
        std::vector<std::string> names;
        while (kit::Timer* t = clock.nextLateTimer(platform.moment)) {
            names.push_back(t->name());
            clock.takeTick(*t, platform.moment);
        }
        return names;
    }
};

TEST_F(PageClock, TicksComeEarliestFirstAndTogetherInDeclarationOrder)
{
    kit::Timer& slow = form.timer("slow", 200);
    kit::Timer& fast = form.timer("fast", 100);
    slow.start();
    fast.start();
    EXPECT_EQ(ticksUntil(1400), (std::vector<std::string>{"fast@100", "slow@200", "fast@200", "fast@300",
                                                          "slow@400", "fast@400"}));
    EXPECT_EQ(clock.nextMoment(), 1500);
}

TEST_F(PageClock, ALateTickComesOnceAndTheNextKeepsTheGrid)
{
    kit::Timer& t = form.timer("t", 150);
    t.start();
    // A handler held the page for three and a half periods.
    platform.moment = 1000 + 150 * 4 + 75;
    ASSERT_EQ(clock.nextDue(platform.moment), &t);
    clock.takeTick(t, platform.moment);
    EXPECT_EQ(clock.nextDue(platform.moment), nullptr);
    EXPECT_EQ(clock.dueOf(t), 1000 + 150 * 5);
}

TEST_F(PageClock, StartingAndRetimingBeginAFullPeriodNow)
{
    struct Case {
        const char* what;
        int newInterval;
        std::int64_t due;
    };
    for (const Case& c : {Case{"the same interval changes nothing", 100, 1100}, Case{"a new one restarts", 250, 1290}}) {
        SCOPED_TRACE(c.what);
        kit::Timer& t = form.timer(c.what, 100);
        platform.moment = 1000;
        t.start();
        platform.moment = 1040;
        t.setInterval(c.newInterval);
        EXPECT_EQ(clock.dueOf(t), c.due);
        t.stop();
    }
}

TEST_F(PageClock, TimersWithoutAPositiveIntervalOrStoppedNeverTick)
{
    kit::Timer& zero = form.timer("zero", 0);
    kit::Timer& stopped = form.timer("stopped", 50);
    zero.start();
    stopped.start();
    stopped.stop();
    EXPECT_EQ(clock.nextDue(100000), nullptr);
    EXPECT_EQ(clock.nextMoment(), -1);
}

TEST_F(PageClock, AfterAPauseEachTimerBehindIsOwedOneTickInDeclarationOrder)
{
    kit::Timer& first = form.timer("first", 300);
    kit::Timer& second = form.timer("second", 100);
    kit::Timer& third = form.timer("third", 1000);
    kit::Timer& restarted = form.timer("restarted", 100);
    first.start();
    second.start();
    third.start();
    restarted.start();
    // A pause of 700 ms: first and second fell due (second before first, and
    // many times over), third did not; restarted is started anew after it.
    platform.moment = 1700;
    clock.paused();
    restarted.stop();
    restarted.start();
    EXPECT_EQ(lateTicks(), (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(clock.dueOf(first), 1900);
    EXPECT_EQ(clock.dueOf(second), 1800);
    // Owed once: no late tick without a new pause, and none twice.
    EXPECT_TRUE(lateTicks().empty());
    EXPECT_EQ(clock.nextDue(platform.moment), nullptr);
}

TEST_F(PageClock, ATimerStoppedBeforeItsLateTickOwesNothing)
{
    kit::Timer& a = form.timer("a", 100);
    kit::Timer& b = form.timer("b", 100);
    a.start();
    b.start();
    platform.moment = 1500;
    clock.paused();
    // The first late tick's handler stops the other timer.
    kit::Timer* next = clock.nextLateTimer(platform.moment);
    ASSERT_EQ(next, &a);
    b.stop();
    EXPECT_EQ(clock.nextLateTimer(platform.moment), nullptr);
}

} // namespace
