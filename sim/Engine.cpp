#include "sim/Engine.h"

#include "sim/Script.h"

#include <exception>
#include <utility>

namespace bamso::sim {

namespace {
// Thrown through the game's handlers to unwind the loops of open boxes. Not
// std::exceptions, so the application's error handling lets them pass.
struct EndOfInput {};
struct ProgramEnded {};

// Gives a variable a value for the rest of a scope, however the scope is left.
template <class T>
class ScopedValue {
public:
    ScopedValue(T& variable, T value) : variable_(variable), saved_(std::exchange(variable, std::move(value))) {}
    ~ScopedValue() { variable_ = std::move(saved_); }
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;

private:
    T& variable_;
    T saved_;
};

Json errorLine(const std::string& reason)
{
    Json j = Json::object();
    j.set("error", reason);
    return j;
}
} // namespace

Engine::Engine(LineSource& input, Printer print) : input_(input), print_(std::move(print)) {}

Engine::~Engine() = default;

kit::Application* Engine::app() const
{
    return program_ && !ended_ ? &program_->app : nullptr;
}

kit::Form* Engine::window(std::string_view name) const
{
    kit::Application* a = app();
    return a ? a->form(std::string(name)) : nullptr;
}

bamso::TForm1* Engine::game() const
{
    return dynamic_cast<bamso::TForm1*>(window("Form1"));
}

bamso::TAboutBox* Engine::aboutBox() const
{
    return dynamic_cast<bamso::TAboutBox*>(window("AboutBox"));
}

bamso::TFormReklama* Engine::billboard() const
{
    return dynamic_cast<bamso::TFormReklama*>(window("FormReklama"));
}

void Engine::run()
{
    try {
        while (auto line = input_.nextLine()) {
            try {
                execute(*line);
                afterCommand();
            } catch (const ProgramEnded&) {
                finishProgram();
            }
        }
    } catch (const EndOfInput&) {
        // The script ended while a box was waiting: the run is over.
    }
}

void Engine::execute(std::string_view line)
{
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
        line.remove_suffix(1);
    if (isComment(line))
        return;
    const Words words(line);
    const Command* command = findCommand(words[0]);
    if (!command || !command->keepsPopup)
        closePopup();

    Refusal refusal;
    if (!command)
        refusal = "unknown command: " + quoted(words[0]);
    else if (!started_ && !(command->when & BeforeStart))
        refusal = "the program has not started";
    else if (ended_ && !(command->when & AfterEnd))
        refusal = "the program has ended";
    else if (started_ && !ended_ && boxOpen() && !(command->when & WithBox))
        refusal = "a message box is open";
    else {
        try {
            refusal = command->run(*this, words);
        } catch (const std::exception& e) {
            refusal = std::string("failed: ") + e.what();
        }
    }
    if (refusal)
        print(errorLine(*refusal).dump());
}

void Engine::afterCommand()
{
    deliverLateTicks();
    if (platform_.terminateRequested && started_ && !ended_)
        endProgram();
}

void Engine::start()
{
    started_ = true;
    program_ = std::make_unique<bamso::Program>(platform_);
    program_->app.onEventDone = [this] { deliverLateTicks(); };
    program_->create();
    program_->showMainWindow();
}

void Engine::runBox(Box box)
{
    closePopup();
    platform_.events.record("box", boxJson(box));
    boxes_.push_back(std::move(box));
    // The box runs the event loop: ticks owed from a pause come now, and time
    // that an `advance` still has to run passes in this loop, ticks and all.
    deliverLateTicks();
    if (advancingTo_ && !boxesFull())
        runClockTo(*advancingTo_);
    // The lines read here are events of their own, outside that `advance`.
    const ScopedValue<std::optional<std::int64_t>> notAdvancing(advancingTo_, std::nullopt);
    const std::size_t depth = boxes_.size();
    while (boxes_.size() >= depth) {
        auto line = input_.nextLine();
        if (!line)
            throw EndOfInput{};
        execute(*line);
        afterCommand();
    }
}

void Engine::dismiss()
{
    if (!boxes_.empty())
        boxes_.pop_back();
}

void Engine::deliverLateTicks()
{
    if (!started_ || ended_)
        return;
    VirtualClock& clock = platform_.clock;
    while (kit::Timer* t = clock.nextLateTimer()) {
        clock.takeLateTick(*t);
        t->tick();
        if (platform_.terminateRequested)
            endProgram();
    }
}

void Engine::advance(int ms)
{
    const std::int64_t until = platform_.clock.now() + ms;
    // A box that opens meanwhile runs the rest of this time in its own loop.
    const ScopedValue<std::optional<std::int64_t>> advancing(advancingTo_, until);
    runClockTo(until);
}

void Engine::runClockTo(std::int64_t until)
{
    VirtualClock& clock = platform_.clock;
    for (;;) {
        deliverLateTicks();
        kit::Timer* t = clock.nextDue(until);
        if (!t)
            break;
        clock.takeTick(*t);
        t->tick();
        if (platform_.terminateRequested)
            endProgram();
    }
    clock.moveTo(until);
}

void Engine::endProgram()
{
    if (!endedView_ && program_)
        endedView_ = asEnded(describe(program_->app));
    throw ProgramEnded{};
}

void Engine::finishProgram()
{
    advancingTo_.reset();
    closePopup();
    boxes_.clear();
    platform_.forgetWindows();
    ended_ = true;
    if (program_)
        program_->shutDown();
    platform_.events.record("quit", true);
}

Json Engine::dump()
{
    Json out = Json::object();
    out.set("t", platform_.clock.now());
    ProgramView view = endedView_ ? *endedView_ : describe(program_->app);
    out.set("state", std::move(view.state));
    out.set("modal", boxes_.empty() ? Json() : boxJson(boxes_.back()));
    out.set("popup", popup_ ? Json(popup_->name()) : Json());
    out.set("windows", std::move(view.windows));
    out.set("elements", std::move(view.elements));
    out.set("about", std::move(view.about));
    out.set("events", platform_.events.take());
    return out;
}

} // namespace bamso::sim
