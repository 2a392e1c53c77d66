#pragma once

// A play-through as a list of small tasks run from a timer, one after the
// other. The game opens popup menus and message boxes with loops of their
// own; a timer keeps firing inside them, so the script goes on there as a
// player's hand would, where straight-line test code would be stuck.

#include <QObject>
#include <QTimer>

#include <chrono>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace bamso::screentest {

class ScreenScript : public QObject {
public:
    // Polled until it says it is done; it may act on the way (send input),
    // but never waits itself.
    using Poll = std::function<bool()>;

    ScreenScript();

    // A task, given up as a failure after `limit` of polling.
    void then(std::string what, Poll poll, std::chrono::milliseconds limit = std::chrono::seconds(20));
    // Runs the tasks that `make` adds at the moment this one is reached, so
    // that they can depend on how the game stands then.
    void expand(std::string what, std::function<void()> make);

    // Runs every task; returns when the last is done or one fails.
    void run();
    const std::vector<std::string>& failures() const { return failures_; }
    void fail(const std::string& why);
    // Called at a failure, for what the state of the game says; its text is
    // added to the failure's.
    std::function<std::string()> onFailure;
    const std::string& current() const { return current_; }

private:
    struct Task {
        std::string what;
        Poll poll;
        std::chrono::milliseconds limit;
    };
    void tick();

    std::deque<Task> tasks_;
    // Tasks added while a task is being expanded go before the rest.
    std::deque<Task>* inserting_ = nullptr;
    QTimer timer_;
    // Each task is told as it is done when BAMSO_SCREEN_TRACE is set.
    const bool trace_;
    bool busy_ = false;
    bool started_ = false;
    std::chrono::steady_clock::time_point since_;
    std::string current_;
    std::vector<std::string> failures_;
};

} // namespace bamso::screentest
