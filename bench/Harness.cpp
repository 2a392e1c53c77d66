/*
 * Linux measurements for the harnesses, read from the clocks and /proc. Start-up time comes from a
 * launch timestamp or, without one, the kernel's process start time. An application-wide filter
 * ends the process at a chosen object's first paint, and a per-widget filter counts paints. Event
 * loops run for a set time or until a condition holds.
 */
#include "Harness.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QPaintEvent>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace bamso::bench {

namespace {
std::int64_t monotonicNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return std::int64_t(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

// Fields of /proc/self/stat after the command name, which may hold spaces.
std::vector<std::string> statFields()
{
    std::ifstream in("/proc/self/stat");
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> fields;
    // The name sits in parentheses and may itself hold ')', so the last ')' ends it; the +2 skips
    // it and the space after, leaving the state field first.
    const auto close = all.rfind(')');
    // An unreadable file or no ')' gives an empty list, and statSeconds then yields 0.
    if (close == std::string::npos)
        return fields;
    std::istringstream rest(all.substr(close + 2));
    for (std::string f; rest >> f;)
        fields.push_back(f);
    return fields;
}

// Field numbers as proc(5) counts them; the first after the name is 3.
double statSeconds(const std::vector<std::string>& fields, int field)
{
    // Field 3 is index 0, so field 14 is index 11; a missing field gives 0.
    const std::size_t i = std::size_t(field - 3);
    return i < fields.size() ? std::stod(fields[i]) / double(sysconf(_SC_CLK_TCK)) : 0.0;
}

class FirstPaint : public QObject {
public:
    // Owned by the application object, which must already exist; installed on it so it sees events
    // for every object.
    explicit FirstPaint(std::function<bool(QObject*)> isTarget) : QObject(qApp), isTarget_(std::move(isTarget))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || !isTarget_(watched))
            return false;
        // The paint itself belongs to the first frame.
        qApp->removeEventFilter(this);
        // The paint is delivered straight to the object so its work is done before the time is
        // taken.
        static_cast<QObject*>(watched)->event(event);
        std::printf("first_paint_ms %.3f\n", msSinceLaunch());
        std::fflush(stdout);
        // Ends without destructors or exit handlers; stdout was flushed just before so the line
        // survives.
        std::_Exit(0);
    }

private:
    std::function<bool(QObject*)> isTarget_;
};
} // namespace

double msSinceLaunch()
{
    // For example, a launch reading of 4,990,000,000 ns and a reading now of 5,000,000,000 ns give
    // 10 ms.
    if (const char* launch = std::getenv("BAMSO_LAUNCH_NS"))
        return double(monotonicNs() - std::strtoll(launch, nullptr, 10)) / 1e6;
    // starttime is in clock ticks since boot, as is CLOCK_BOOTTIME in seconds.
    timespec boot{};
    clock_gettime(CLOCK_BOOTTIME, &boot);
    const double now = double(boot.tv_sec) + double(boot.tv_nsec) / 1e9;
    // Field 22 is starttime; its resolution is one clock tick, e.g. 10 ms at 100 ticks per second.
    return (now - statSeconds(statFields(), 22)) * 1000.0;
}

void quitAtFirstPaint(std::function<bool(QObject*)> isTarget)
{
    // Each call adds another filter.
    new FirstPaint(std::move(isTarget));
}

PaintCounter::PaintCounter(QWidget& widget)
{
    widget.installEventFilter(this);
}

void PaintCounter::reset()
{
    paints_ = 0;
    area_ = 0;
}

bool PaintCounter::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::Paint) {
        const QRegion& region = static_cast<QPaintEvent*>(event)->region();
        ++paints_;
        // A region's rectangles do not overlap, so the sum is the area covered: 10x20 and 5x5 add
        // 225.
        for (const QRect& r : region)
            area_ += double(r.width()) * r.height();
        if (onPaint)
            onPaint(region);
    }
    // Never consumes the paint.
    return false;
}

Usage processUsage()
{
    const auto fields = statFields();
    Usage u;
    // User plus system time.
    u.cpuSeconds = statSeconds(fields, 14) + statSeconds(fields, 15);
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            u.peakKiB = std::stol(line.substr(6));
    return u;
}

void runFor(double seconds)
{
    // A loop of its own with one wake-up at the end: the waiting costs nothing.
    QEventLoop loop;
    // 0.0004 s truncates to 0 ms, so the loop quits on its first pass.
    QTimer::singleShot(int(seconds * 1000), Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

bool runUntil(const std::function<bool()>& done, double seconds)
{
    // Only for getting ready, never while measuring: it looks every 20 ms.
    QEventLoop loop;
    QElapsedTimer clock;
    clock.start();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done() || clock.elapsed() > qint64(seconds * 1000))
            loop.quit();
    });
    poll.start(20);
    // If the condition already holds, no loop runs; the final check decides, so success at the
    // deadline still returns true.
    if (!done())
        loop.exec();
    return done();
}

void defaultToOffscreen()
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

} // namespace bamso::bench
