#pragma once

#include <functional>
#include <string>

namespace bamso::kit {

class Form;
class Timer;

// What a clock driver must do when a timer changes. Starting a stopped timer
// begins a full period now; a new interval on a running timer restarts its
// period now; a stop ends it.
class TimerService {
public:
    virtual ~TimerService() = default;
    virtual void timerStarted(Timer& timer) = 0;
    virtual void timerStopped(Timer& timer) = 0;
    virtual void timerRetimed(Timer& timer) = 0;
    // The timer is going away with its window.
    virtual void timerDestroyed(Timer& timer) = 0;
};

class Timer {
public:
    Timer(Form& form, std::string name, int interval, int order);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    const std::string& name() const { return name_; }
    Form& form() const { return form_; }
    // Declaration order across the program: ticks due together come in this order.
    int order() const { return order_; }

    bool enabled() const { return enabled_; }
    // Enabling a running timer and stopping a stopped one change nothing.
    void setEnabled(bool on);
    void start() { setEnabled(true); }
    void stop() { setEnabled(false); }
    int interval() const { return interval_; }
    // The interval it already has changes nothing; a new one restarts a running
    // timer's period.
    void setInterval(int ms);

    std::function<void()> onTimer;
    // The clock driver delivers a tick through here.
    void tick();

private:
    Form& form_;
    std::string name_;
    int interval_;
    int order_;
    bool enabled_ = false;
};

} // namespace bamso::kit
