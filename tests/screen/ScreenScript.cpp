#include "ScreenScript.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <cstdio>

namespace bamso::screentest {

ScreenScript::ScreenScript() : trace_(qEnvironmentVariableIsSet("BAMSO_SCREEN_TRACE"))
{
    timer_.setInterval(5);
    connect(&timer_, &QTimer::timeout, this, &ScreenScript::tick);
}

void ScreenScript::then(std::string what, Poll poll, std::chrono::milliseconds limit)
{
    Task task{std::move(what), std::move(poll), limit};
    if (inserting_)
        inserting_->push_back(std::move(task));
    else
        tasks_.push_back(std::move(task));
}

void ScreenScript::expand(std::string what, std::function<void()> make)
{
    then(std::move(what), [this, make = std::move(make)] {
        std::deque<Task> added;
        inserting_ = &added;
        make();
        inserting_ = nullptr;
        // This task is off the queue while it runs: the new ones go first.
        tasks_.insert(tasks_.begin(), std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
        return true;
    });
}

void ScreenScript::fail(const std::string& why)
{
    failures_.push_back(current_ + ": " + why + (onFailure ? " (" + onFailure() + ")" : std::string()));
}

void ScreenScript::run()
{
    QEventLoop loop;
    timer_.start();
    while (!tasks_.empty() && failures_.empty())
        loop.processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    timer_.stop();
}

void ScreenScript::tick()
{
    // A task's input may start a loop of the game's (a menu, a box) from
    // within this very call; the timer then fires in it, but one task at a
    // time is polled.
    if (busy_ || tasks_.empty() || !failures_.empty())
        return;
    busy_ = true;
    // Off the queue while it runs, so that it may add tasks before the rest.
    Task task = std::move(tasks_.front());
    tasks_.pop_front();
    if (!started_) {
        started_ = true;
        since_ = std::chrono::steady_clock::now();
        current_ = task.what;
    }
    if (task.poll()) {
        started_ = false;
        if (trace_)
            std::fprintf(stderr, "done in %4lld ms: %s\n",
                         static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                    std::chrono::steady_clock::now() - since_)
                                                    .count()),
                         task.what.c_str());
    } else {
        if (std::chrono::steady_clock::now() - since_ > task.limit)
            fail("not done in time");
        tasks_.push_front(std::move(task));
    }
    busy_ = false;
}

} // namespace bamso::screentest
