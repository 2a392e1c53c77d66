/*
 * Drives a sim::Sim through its text command interface and checks what it prints, plus free
 * helpers that read the dumps it returns. run sends a batch to Sim::exec, splits the printed text
 * on newlines and parses each piece as JSON. quiet, dump and refusal build on run and differ only
 * in the output they expect: none, one dump, or one error object. element, events and geometry
 * look into a dump. play rewrites "@Name" into screen coordinates using a dump taken just before
 * that line. Failures are recorded with non-fatal EXPECT and ADD_FAILURE, so every helper returns
 * and the calling test goes on.
 */
#include "SimFixture.h"

namespace bamso::simtest {

// A piece that fails to parse is reported and dropped, so the result can be shorter than the
// printed line count. A trailing newline leaves an empty remainder that ends the loop: "a\nb\n"
// yields two objects.
std::vector<Json> Session::run(std::string_view lines)
{
    std::vector<Json> out;
    const std::string printed = sim.exec(lines);
    std::string_view text = printed;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        auto j = Json::parse(line);
        EXPECT_TRUE(j && j->isObject()) << "not a JSON object: " << line;
        if (j)
            out.push_back(std::move(*j));
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return out;
}

// Each printed object becomes a separate failure that names the batch that printed it.
void Session::quiet(std::string_view lines)
{
    for (const Json& j : run(lines))
        ADD_FAILURE() << "unexpected output after \"" << lines << "\": " << j.dump();
}

// With no output it records the failure and returns a default-constructed Json. With more than
// one, it reports the count and uses the first.
Json Session::dump()
{
    auto out = run("dump");
    EXPECT_EQ(out.size(), 1u);
    if (out.empty())
        return Json();
    EXPECT_FALSE(out.front().has("error")) << out.front().dump();
    return out.front();
}

// "" means the line printed nothing, so it was accepted. An empty reason becomes "?", so a caller
// testing for "" still sees a refusal.
std::string Session::refusal(std::string_view line)
{
    auto out = run(line);
    if (out.empty())
        return "";
    EXPECT_EQ(out.size(), 1u) << line;
    EXPECT_TRUE(out.front().has("error")) << line << " printed " << out.front().dump();
    const std::string reason = out.front()["error"].asString();
    EXPECT_FALSE(reason.empty()) << line;
    return reason.empty() ? "?" : reason;
}

// Example: client point (300, 380) in a window at (0, 0) gives "303 421".
std::string Session::screen(int clientX, int clientY, int windowLeft, int windowTop) const
{
    return str(clientX + windowLeft + kFrameLeft) + " " + str(clientY + windowTop + kFrameTop);
}

// Y is fixed ten pixels below the frame's top. For example, markerLeft 100 with the window at 0
// gives "click 108 51".
std::string Session::clickMarker(int markerLeft, int windowLeft) const
{
    return "click " + str(markerLeft + windowLeft + kMarkerOffsetX) + " " + str(kFrameTop + 10);
}

// Returns a reference into dump, so dump must outlive it. A missing key is reported, but the
// lookup's result is still returned.
const Json& element(const Json& dump, std::string_view key)
{
    const Json& e = dump["elements"][key];
    EXPECT_TRUE(e.isObject()) << "no element " << key;
    return e;
}

// Collects the value under kind, not the whole event object, from each event that has that key, in
// dump order.
std::vector<Json> events(const Json& dump, std::string_view kind)
{
    std::vector<Json> out;
    for (const Json& e : dump["events"].items())
        if (e.has(kind))
            out.push_back(e[kind]);
    return out;
}

// Order is left, top, width, height, matching the vectors the tests compare against.
std::vector<std::int64_t> geometry(const Json& dump, std::string_view key)
{
    const Json& w = dump["windows"][key];
    return {w["left"].asInt(), w["top"].asInt(), w["width"].asInt(), w["height"].asInt()};
}

std::string str(std::int64_t n)
{
    return std::to_string(n);
}

} // namespace bamso::simtest

namespace bamso::simtest {

// Works one line at a time because each "@" line needs a dump taken after all earlier lines ran.
// Example: "click @ImageKey" with ImageKey at left 100, width 40, top 200, height 30 in a window
// at (0, 0) becomes "click 123 256".
std::vector<std::string> play(Session& s, std::string_view lines)
{
    std::vector<std::string> refusals;
    while (!lines.empty()) {
        const auto end = lines.find('\n');
        std::string line(lines.substr(0, end));
        // With no newline left, the whole remainder is consumed and the loop ends after this line.
        lines.remove_prefix(end == std::string_view::npos ? lines.size() : end + 1);
        // Everything after '@' is taken as the element's name.
        if (const auto at = line.find('@'); at != std::string::npos) {
            const Json d = s.dump();
            const Json& e = element(d, "Form1." + line.substr(at + 1));
            const Json& w = d["windows"]["Form1"];
            // Halving uses integer division, so an odd width or height rounds the middle down.
            line = line.substr(0, at) + s.screen(static_cast<int>(e["left"].asInt() + e["width"].asInt() / 2),
                                                 static_cast<int>(e["top"].asInt() + e["height"].asInt() / 2),
                                                 static_cast<int>(w["left"].asInt()), static_cast<int>(w["top"].asInt()));
        }
        // Any output of a played line is expected to be a refusal, and every printed object's
        // "error" value is pushed.
        for (const Json& j : s.run(line)) {
            EXPECT_TRUE(j.has("error")) << line << " printed " << j.dump();
            refusals.push_back(j["error"].asString());
        }
    }
    return refusals;
}

} // namespace bamso::simtest
