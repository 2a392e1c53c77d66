#pragma once

// The game's timers on QTimer, one each. Qt delivers at most one late tick
// after the thread was blocked, which is what the game expects after its
// pauses.

#include "toolkit/Timer.h"

#include <memory>
#include <unordered_map>

class QTimer;

namespace bamso::host {

class QtTimerDriver : public kit::TimerService {
public:
    QtTimerDriver();
    ~QtTimerDriver() override;
    QtTimerDriver(const QtTimerDriver&) = delete;
    QtTimerDriver& operator=(const QtTimerDriver&) = delete;

    void timerStarted(kit::Timer& timer) override;
    void timerStopped(kit::Timer& timer) override;
    void timerRetimed(kit::Timer& timer) override;
    void timerDestroyed(kit::Timer& timer) override;

    // The QTimer behind a game timer; null until the timer first runs.
    QTimer* qtTimer(const kit::Timer& timer) const;

private:
    QTimer& qtTimerFor(kit::Timer& timer);
    void run(kit::Timer& timer);

    std::unordered_map<const kit::Timer*, std::unique_ptr<QTimer>> timers_;
};

} // namespace bamso::host
