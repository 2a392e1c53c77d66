// The game's timers on QTimer: a start begins a full period, a new interval
// restarts a running timer, and a timer without a positive interval is still.

#include "host/QtPlatform.h"
#include "toolkit/Form.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>

namespace bamso::test {
namespace {

// The smallest form owning one timer, with a 1000 ms interval.
class TimerForm : public kit::Form {
public:
    explicit TimerForm(kit::Application& app) : kit::Form(app, "Clock", "Clock", kit::dialogFrame, 10, 10) {}
    // A member initialiser, so it runs after the Form base is built and can register the timer on
    // it.
    kit::Timer& timer = makeTimer("Timer1", 1000);
};

// Members are declared in the order they depend on one another: platform, then the application
// using it, then the form. They are destroyed in reverse.
class QtTimerTest : public ::testing::Test {
protected:
    host::QtPlatform platform;
    kit::Application app{platform};
    TimerForm form{app};
    kit::Timer& timer = form.timer;
    // Null until the driver has made a QTimer for this timer.
    QTimer* qt() { return platform.timerDriver().qtTimer(timer); }
};

TEST_F(QtTimerTest, StartingRunsAQtTimerWithTheInterval)
{
    EXPECT_EQ(qt(), nullptr) << "nothing is made for a timer that never ran";
    timer.start();
    ASSERT_NE(qt(), nullptr);
    EXPECT_TRUE(qt()->isActive());
    EXPECT_EQ(qt()->interval(), 1000);
    // Stopping keeps the QTimer; it is only made inactive.
    timer.stop();
    EXPECT_FALSE(qt()->isActive());
}

TEST_F(QtTimerTest, ANewIntervalRestartsARunningTimerAtOnce)
{
    timer.start();
    // Changed while running, which must restart the count and not merely keep the old period's
    // remaining time.
    timer.setInterval(60000);
    EXPECT_TRUE(qt()->isActive());
    EXPECT_EQ(qt()->interval(), 60000);
    // A period begun now: far more left than the old interval.
    EXPECT_GT(qt()->remainingTime(), 1000);
}

TEST_F(QtTimerTest, NothingThatChangesNothingRestartsTheTimer)
{
    // Qt gives a restarted timer a new id.
    timer.setInterval(60000);
    timer.start();
    // An unchanged id after the repeated calls below shows that neither the same interval nor a
    // second start restarted it.
    const int id = qt()->timerId();
    timer.setInterval(60000);
    timer.start();
    EXPECT_EQ(qt()->timerId(), id);
    EXPECT_TRUE(qt()->isActive());
}

TEST_F(QtTimerTest, AnIntervalSetWhileStoppedWaitsForTheNextStart)
{
    timer.start();
    timer.stop();
    // A stopped timer stays stopped when its interval changes.
    timer.setInterval(250);
    EXPECT_FALSE(qt()->isActive());
    timer.start();
    EXPECT_TRUE(qt()->isActive());
    EXPECT_EQ(qt()->interval(), 250);
}

TEST_F(QtTimerTest, WithoutAPositiveIntervalATimerNeverTicks)
{
    for (int interval : {0, -5}) {
        // Each round starts stopped, because the previous round left the timer running.
        timer.stop();
        timer.setInterval(interval);
        // Started with 0 or -5: the QTimer is made, but it does not run.
        timer.start();
        ASSERT_NE(qt(), nullptr);
        EXPECT_FALSE(qt()->isActive()) << interval;
        timer.setInterval(100);
        EXPECT_TRUE(qt()->isActive()) << "a running timer given an interval starts ticking";
    }
}

TEST_F(QtTimerTest, ATickRunsTheTimersHandler)
{
    int ticks = 0;
    QEventLoop loop;
    // The handler stops the timer and leaves the loop, so exactly one tick is counted.
    timer.onTimer = [&] {
        ++ticks;
        timer.stop();
        loop.quit();
    };
    timer.setInterval(1);
    timer.start();
    // If no tick comes within 20 s, this ends the loop and the test fails with zero ticks instead
    // of hanging.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
    guard.start(20000);
    loop.exec();
    EXPECT_EQ(ticks, 1);
}

TEST(QtTimerDriver, LetsGoOfTheQtTimerWithItsTimer)
{
    host::QtPlatform platform;
    kit::Application app{platform};
    const kit::Timer* timer = nullptr;
    {
        TimerForm form{app};
        timer = &form.timer;
        form.timer.start();
        ASSERT_NE(platform.timerDriver().qtTimer(*timer), nullptr);
    }
    EXPECT_EQ(platform.timerDriver().qtTimer(*timer), nullptr);
}

} // namespace
} // namespace bamso::test
