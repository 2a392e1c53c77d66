#pragma once

// One run of the program under the driver: it reads script lines, carries them
// out against the game's own windows and rules on the simulated platform, and
// prints dumps and refusals. A message box the game opens reads and carries
// out further lines in a loop of its own until it is dismissed, as a modal box
// runs its own event loop.

#include "app/Program.h"
#include "sim/Dump.h"
#include "sim/SimPlatform.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bamso::sim {

// Where the lines come from; nothing at the end of the input.
class LineSource {
public:
    virtual ~LineSource() = default;
    virtual std::optional<std::string> nextLine() = 0;
};

class Engine : private ModalLoop {
public:
    using Printer = std::function<void(const std::string& line)>;

    Engine(LineSource& input, Printer print);
    ~Engine() override;
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Carries out lines until the input ends, whatever they hold.
    void run();

    // For the commands.
    SimPlatform& platform() { return platform_; }
    bool started() const { return started_; }
    bool ended() const { return ended_; }
    bool boxOpen() const { return !boxes_.empty(); }
    // Each open box holds a loop on the stack; past this many, commands that run
    // the game's code (and so may open more) are refused, and a box opened during
    // an `advance` leaves the rest of its time to pass when the box has closed.
    static constexpr std::size_t kMaxOpenBoxes = 200;
    bool boxesFull() const { return boxes_.size() >= kMaxOpenBoxes; }
    // The program's windows while it runs (also while start waits on its box); null otherwise.
    kit::Application* app() const;
    kit::Form* window(std::string_view name) const;
    bamso::TForm1* game() const;
    bamso::TAboutBox* aboutBox() const;
    bamso::TFormReklama* billboard() const;

    kit::Menu* popup() const { return popup_; }
    void openPopup(kit::Menu* menu) { popup_ = menu; }
    void closePopup() { popup_ = nullptr; }

    void start();
    // Closes the top box: the loop waiting on it returns.
    void dismiss();
    void advance(int ms);
    // Ends the program after the current event: the loops waiting on boxes
    // unwind, the program shuts down and later lines see it ended.
    [[noreturn]] void endProgram();
    Json dump();
    void print(const std::string& line) { print_(line); }

private:
    void runBox(Box box) override;
    void execute(std::string_view line);
    void afterCommand();
    void deliverLateTicks();
    // Delivers every tick due up to `until`, in time order, and leaves the clock there.
    void runClockTo(std::int64_t until);
    void finishProgram();

    LineSource& input_;
    Printer print_;
    SimPlatform platform_{*this};
    std::unique_ptr<bamso::Program> program_;
    bool started_ = false;
    bool ended_ = false;
    std::vector<Box> boxes_;
    kit::Menu* popup_ = nullptr;
    std::optional<ProgramView> endedView_;
    // The end of the `advance` running now, if one is.
    std::optional<std::int64_t> advancingTo_;
};

} // namespace bamso::sim
