#include "web/TouchInput.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace bamso::web {

namespace {
// How long a finger rests for a right click, and how far (in CSS pixels) it
// may wander meanwhile and still count as resting.
constexpr int kLongPressMs = 500;
constexpr double kStillCss = 10;
// Two fingers down and up within this long are a tap, not a pinch held.
constexpr double kTwoFingerTapMs = 500;
} // namespace

TouchInput::TouchInput(val surface, EventLoop& loop, const PageFit& fit, Handlers handlers)
    : loop_(loop), fit_(fit), handlers_(std::move(handlers))
{
    listeners_.push_back(listen(surface, "pointerdown", [this](val event) {
        if (!isTouch(event))
            return;
        // No mouse events made up after it, and no selection or callout.
        event.call<void>("preventDefault");
        down(event);
    }));
    listeners_.push_back(listen(surface, "pointermove", [this](val event) {
        if (isTouch(event))
            move(event);
    }));
    listeners_.push_back(listen(surface, "pointerup", [this](val event) {
        if (isTouch(event))
            up(event);
    }));
    listeners_.push_back(listen(surface, "pointercancel", [this](val event) {
        if (!isTouch(event))
            return;
        giveUp();
        fingers_.clear();
    }));
}

TouchInput::~TouchInput()
{
    for (int id : listeners_)
        unlisten(id);
    if (longPress_)
        loop_.cancel(longPress_);
}

bool TouchInput::isTouch(const val& event)
{
    const val type = event["pointerType"];
    if (!type.isString())
        return false;
    const std::string kind = type.as<std::string>();
    return kind == "touch" || kind == "pen";
}

TouchInput::Finger* TouchInput::finger(const val& event)
{
    const int id = event["pointerId"].as<int>();
    auto it = std::find_if(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.id == id; });
    return it == fingers_.end() ? nullptr : &*it;
}

void TouchInput::down(const val& event)
{
    if (fingers_.empty()) {
        since_ = now();
        most_ = 0;
        over_ = false;
    }
    if (finger(event))
        return;
    const double x = event["clientX"].as<double>(), y = event["clientY"].as<double>();
    fingers_.push_back({event["pointerId"].as<int>(), x, y, fit_.toArea(x, y)});
    most_ = std::max(most_, fingers_.size());
    if (fingers_.size() == 1) {
        first_ = fingers_.front().at;
        longPress_ = loop_.after(kLongPressMs, [this] {
            longPress_ = 0;
            if (over_ || fingers_.size() != 1 || most_ != 1)
                return;
            over_ = true;
            if (handlers_.press)
                handlers_.press(fingers_.front().at);
        });
    } else if (longPress_) {
        // A second finger: a two-finger tap, or a pinch.
        loop_.cancel(longPress_);
        longPress_ = 0;
    }
}

void TouchInput::move(const val& event)
{
    Finger* f = finger(event);
    if (!f)
        return;
    const double x = event["clientX"].as<double>(), y = event["clientY"].as<double>();
    f->at = fit_.toArea(x, y);
    if (std::hypot(x - f->startX, y - f->startY) > kStillCss)
        f->strayed = true;
    // A finger that wanders is a swipe or a pinch: no click comes of it.
    if (f->strayed)
        giveUp();
}

void TouchInput::up(const val& event)
{
    Finger* f = finger(event);
    if (!f)
        return;
    f->at = fit_.toArea(event["clientX"].as<double>(), event["clientY"].as<double>());
    const kit::Point at = f->at;
    std::erase_if(fingers_, [f](const Finger& g) { return &g == f; });
    if (!fingers_.empty())
        return;
    if (longPress_) {
        loop_.cancel(longPress_);
        longPress_ = 0;
    }
    if (over_)
        return;
    over_ = true;
    if (most_ == 1 && handlers_.tap)
        handlers_.tap(at);
    else if (most_ == 2 && now() - since_ <= kTwoFingerTapMs && handlers_.press)
        handlers_.press(first_);
}

void TouchInput::giveUp()
{
    over_ = true;
    if (longPress_) {
        loop_.cancel(longPress_);
        longPress_ = 0;
    }
}

} // namespace bamso::web
