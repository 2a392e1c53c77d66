/*
 * Runs an Engine over one of three inputs: a whole script split into lines, a stream read line by
 * line, or a Sim that hands lines from the caller to an Engine on a thread of its own. Each source
 * implements nextLine and ends the run by returning nullopt. In Sim, the caller and the thread
 * share a Channel under one mutex: exec queues lines, waits until the engine has taken them all
 * and asks for more, and then takes the output printed in the meantime.
 */
#include "sim/Sim.h"

#include "sim/Script.h"

#include <condition_variable>
#include <ios>
#include <deque>
#include <mutex>

namespace bamso::sim {

namespace {

// A final newline adds no empty line: "a\nb\n" gives "a" and "b", while "a\n\nb" keeps the empty
// middle line. Carriage returns stay in the lines.
std::deque<std::string> splitLines(std::string_view text)
{
    std::deque<std::string> lines;
    while (!text.empty()) {
        const auto end = text.find('\n');
        lines.emplace_back(text.substr(0, end));
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

class ScriptSource : public LineSource {
public:
    explicit ScriptSource(std::string_view script) : lines_(splitLines(script)) {}
    std::optional<std::string> nextLine() override
    {
        if (lines_.empty())
            return std::nullopt;
        std::string line = std::move(lines_.front());
        lines_.pop_front();
        return line;
    }

private:
    std::deque<std::string> lines_;
};

// Reads one line at a time, keeping no more than the longest allowed line.
class StreamSource : public LineSource {
public:
    StreamSource(std::istream& in, const std::function<bool(const std::string&)>& print) : in_(in), print_(print) {}

    // A line longer than kMaxLineLength is reported as an error line and skipped, and the loop
    // reads the next one; bytes past the limit are counted but not stored.
    std::optional<std::string> nextLine() override
    {
        for (;;) {
            if (stopped_)
                return std::nullopt;
            std::string line;
            bool tooLong = false;
            std::size_t length = 0;
            bool any = false;
            using Traits = std::istream::traits_type;
            try {
                for (Traits::int_type c = in_.rdbuf()->sbumpc(); !Traits::eq_int_type(c, Traits::eof());
                     c = in_.rdbuf()->sbumpc()) {
                    any = true;
                    if (c == '\n')
                        break;
                    ++length;
                    if (line.size() < kMaxLineLength)
                        line += Traits::to_char_type(c);
                    else
                        tooLong = true;
                }
            } catch (const std::ios_base::failure& failure) {
                // The standard library reports a failed read by throwing from
                // the buffer; the script ends there, and the caller says why.
                readError_ = failure.code() ? failure.code().message() : std::string(failure.what());
                return std::nullopt;
            }
            // any is false only when end of input comes before a byte, so a last line without a
            // newline is still returned, and a bare "\n" returns "".
            if (!any)
                return std::nullopt;
            if (!tooLong)
                return line;
            Json error = Json::object();
            error.set("error", "line too long: " + std::to_string(length) + " characters, more than "
                                   + std::to_string(kMaxLineLength) + ": " + quoted(line));
            emit(error.dump());
        }
    }

    // Engine's output comes through here too; once print_ returns false, the next nextLine ends
    // the input.
    void emit(const std::string& text)
    {
        if (!print_(text))
            stopped_ = true;
    }

    const std::string& readError() const { return readError_; }

private:
    std::istream& in_;
    // Holds the caller's function by reference, so it must outlive the source, as it does in
    // runStream.
    const std::function<bool(const std::string&)>& print_;
    bool stopped_ = false;
    std::string readError_;
};

} // namespace

std::string runStream(std::istream& in, const std::function<bool(const std::string&)>& print)
{
    StreamSource source(in, print);
    {
        // In its own block so that the engine is destroyed before the read error is returned.
        Engine engine(source, [&source](const std::string& line) { source.emit(line); });
        engine.run();
    }
    return source.readError();
}

void runScript(std::string_view script, const std::function<void(const std::string&)>& print)
{
    ScriptSource source(script);
    Engine engine(source, print);
    engine.run();
}

std::string runScript(std::string_view script)
{
    std::string out;
    runScript(script, [&out](const std::string& line) {
        out += line;
        out += '\n';
    });
    return out;
}

// The hand-over between the caller and the program's thread.
struct Sim::Channel : LineSource {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::string> lines;
    std::string output;
    bool waiting = false;  // the program waits for a line
    bool closing = false;  // no more lines will come
    bool finished = false; // the program's thread is done
    Engine* engine = nullptr;

    // Setting waiting and notifying lets waitIdle see that the engine has caught up; nullopt comes
    // only when closing is set and the queue is empty, so lines queued before the destructor still
    // run.
    std::optional<std::string> nextLine() override
    {
        std::unique_lock lock(mutex);
        waiting = true;
        changed.notify_all();
        changed.wait(lock, [this] { return !lines.empty() || closing; });
        waiting = false;
        if (lines.empty())
            return std::nullopt;
        std::string line = std::move(lines.front());
        lines.pop_front();
        return line;
    }

    // Runs on the program's thread; the text piles up until exec takes it.
    void print(const std::string& line)
    {
        std::lock_guard lock(mutex);
        output += line;
        output += '\n';
    }

    // Waits until the program has taken every line and wants more.
    void waitIdle(std::unique_lock<std::mutex>& lock)
    {
        // finished also wakes the caller, so exec does not wait forever once the program's thread
        // has returned.
        changed.wait(lock, [this] { return (waiting && lines.empty()) || finished; });
    }
};

Sim::Sim() : channel_(std::make_unique<Channel>())
{
    thread_ = std::thread([this] { threadMain(); });
    std::unique_lock lock(channel_->mutex);
    // Returns only when the engine first asks for a line; anything printed before then waits in
    // output for the first exec.
    channel_->waitIdle(lock);
}

Sim::~Sim()
{
    {
        std::lock_guard lock(channel_->mutex);
        // Makes nextLine return nullopt once the queue is empty, so run returns and the join can
        // finish.
        channel_->closing = true;
    }
    channel_->changed.notify_all();
    thread_.join();
}

void Sim::threadMain()
{
    Channel& ch = *channel_;
    {
        Engine engine(ch, [&ch](const std::string& line) { ch.print(line); });
        {
            std::lock_guard lock(ch.mutex);
            // Set under the lock so that Sim::engine reads it, and cleared before the Engine is
            // destroyed.
            ch.engine = &engine;
        }
        engine.run();
        std::lock_guard lock(ch.mutex);
        ch.engine = nullptr;
    }
    std::lock_guard lock(ch.mutex);
    // Set only after the Engine is gone, so a waiter never sees finished while it still exists.
    ch.finished = true;
    ch.changed.notify_all();
}

std::string Sim::exec(std::string_view text)
{
    std::unique_lock lock(channel_->mutex);
    for (auto& line : splitLines(text))
        channel_->lines.push_back(std::move(line));
    channel_->changed.notify_all();
    channel_->waitIdle(lock);
    return std::exchange(channel_->output, {});
}

Engine& Sim::engine()
{
    std::lock_guard lock(channel_->mutex);
    // channel_->engine is set only while threadMain's Engine exists.
    return *channel_->engine;
}

} // namespace bamso::sim
