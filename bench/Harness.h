#pragma once

// What the whole-program harnesses share: the time since the launcher
// started the process, quitting at a widget's first paint, counting the
// paints of a widget, and the process's CPU time and peak memory.

#include <QObject>
#include <QRegion>

#include <functional>

class QWidget;

namespace bamso::bench {

// Milliseconds since the process was started. bench/run hands over its own
// CLOCK_MONOTONIC reading at launch in BAMSO_LAUNCH_NS; without it the
// kernel's start time of the process is used, which is coarser.
double msSinceLaunch();

// Lets the first paint of an object the test picks happen, then prints
// "first_paint_ms <ms>" and ends the process at once: what comes after is not
// start-up. Watches the whole application, so that it is in place before any
// window exists. To be called once the application object is made.
void quitAtFirstPaint(std::function<bool(QObject*)> isTarget);

// Counts the paints a widget receives and the area they cover.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget& widget);
    void reset();
    long paints() const { return paints_; }
    double area() const { return area_; }
    // Told of every paint's region before the paint.
    std::function<void(const QRegion&)> onPaint;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    long paints_ = 0;
    double area_ = 0;
};

struct Usage {
    double cpuSeconds = 0; // user and system time of every thread
    long peakKiB = 0;      // VmHWM
};
Usage processUsage();

// Runs the event loop for the given time.
void runFor(double seconds);
// Runs the event loop until the condition holds or the time is up; says which.
bool runUntil(const std::function<bool()>& done, double seconds);

// Sets up offscreen painting unless a platform was chosen, as for the
// start-up runs; to be called before the application object is made.
void defaultToOffscreen();

} // namespace bamso::bench
