/*
 * Timer keeps its own state and reports each real change to the platform's TimerService, which
 * schedules the ticks; tick() fires onTimer through the form's app only while the timer is
 * enabled.
 */
#include "Timer.h"

#include "Form.h"

namespace bamso::kit {

Timer::Timer(Form& form, std::string name, int interval, int order)
    : form_(form), name_(std::move(name)), interval_(interval), order_(order)
{
}

Timer::~Timer()
{
    // Lets the service drop this timer before it is destroyed.
    form_.platform().timers().timerDestroyed(*this);
}

void Timer::setEnabled(bool on)
{
    if (enabled_ == on)
        return;
    enabled_ = on;
    if (on)
        form_.platform().timers().timerStarted(*this);
    else
        form_.platform().timers().timerStopped(*this);
}

void Timer::setInterval(int ms)
{
    if (ms == interval_)
        return;
    interval_ = ms;
    if (enabled_)
        form_.platform().timers().timerRetimed(*this);
}

void Timer::tick()
{
    if (enabled_ && onTimer)
        form_.app().dispatch(onTimer);
}

} // namespace bamso::kit
