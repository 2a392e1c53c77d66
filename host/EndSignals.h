#pragma once

// A logout, "end task" or Ctrl+C ends the game the way its Close command
// does: the program shuts down in order (the help viewer is told to quit, the
// sound stops) and exits with code 0. The signal only wakes the event loop;
// everything else happens there.

#include <QObject>

#include <functional>

class QSocketNotifier;

namespace bamso::host {

class EndSignals : public QObject {
public:
    // Catches SIGTERM and SIGINT from now on; `end` runs in the event loop
    // after one arrives. One instance at a time.
    explicit EndSignals(std::function<void()> end);
    // Gives both signals back to their default handling.
    ~EndSignals() override;
    EndSignals(const EndSignals&) = delete;
    EndSignals& operator=(const EndSignals&) = delete;

private:
    std::function<void()> end_;
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace bamso::host
