#pragma once

// The driver's front doors.
//
// runScript: a whole script at once.
//
// runStream: lines carried out as they arrive, as bamso-sim reads its input.
//
// Sim: a session fed line by line, for tests. A message box that the game
// opens waits for further lines, so the session keeps the program's own stack
// alive between calls: the program runs on a thread of its own, and only one
// of the two threads runs at a time.
//
//     sim::Sim sim;
//     sim.exec("start");
//     std::string json = sim.exec("dump");   // the printed lines, each ending "\n"

#include "sim/Engine.h"

#include <functional>
#include <istream>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

namespace bamso::sim {

// Carries out a script and hands each printed line to `print`.
void runScript(std::string_view script, const std::function<void(const std::string&)>& print);
// The same, returning the printed lines, each ending "\n".
std::string runScript(std::string_view script);

// The longest line a script may have; a longer one is refused whole, with an
// error that quotes its start, and the script goes on after it.
inline constexpr std::size_t kMaxLineLength = 64 * 1024;
// Carries out each line of `in` as soon as it has arrived, until the input
// ends or `print` returns false (the output is gone). Returns why the input
// could not be read to its end; empty when it could.
std::string runStream(std::istream& in, const std::function<bool(const std::string&)>& print);

class Sim {
public:
    Sim();
    ~Sim();
    Sim(const Sim&) = delete;
    Sim& operator=(const Sim&) = delete;

    // Carries out one line (or several, separated by newlines) and returns what
    // they printed, each line ending "\n".
    std::string exec(std::string_view lines);
    std::string run(std::string_view script) { return exec(script); }

    // The engine, for looking inside between calls.
    Engine& engine();

private:
    struct Channel;
    void threadMain();

    std::unique_ptr<Channel> channel_;
    std::thread thread_;
};

} // namespace bamso::sim
