#pragma once

// A session of the driver for one test, and the few helpers every scenario
// needs: JSON lines back, dumps, refusals, and screen points on the game window.

#include "sim/Json.h"
#include "sim/Sim.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace bamso::sim {
// Failures print the JSON text.
inline void PrintTo(const Json& j, std::ostream* os)
{
    *os << j.dump();
}
} // namespace bamso::sim

namespace bamso::simtest {

using sim::Json;

// The game window's fixed frame: its client area starts 3 right and 41 down
// from its outer corner.
inline constexpr int kFrameLeft = 3;
inline constexpr int kFrameTop = 41;
// FormClick puts the marker at the cursor less the window's corner and these.
inline constexpr int kMarkerOffsetX = 8;
inline constexpr int kMarkerOffsetY = 48;

// A session of the driver with helpers that check what it prints.
class Session {
public:
    // Carries out the lines; each printed line must be a JSON object.
    std::vector<Json> run(std::string_view lines);
    // Carries out the lines and expects them to print nothing.
    void quiet(std::string_view lines);
    Json dump();
    // The reason of the one refusal that the line prints, or "" when it prints none.
    std::string refusal(std::string_view line);

    // Screen text "X Y" of a point of the game window's client area; the window
    // lies at the work area's corner.
    std::string screen(int clientX, int clientY, int windowLeft = 0, int windowTop = 0) const;
    // A left click that puts the marker's left at `markerLeft`, high in the
    // outdoor strip where only the backdrop lies.
    std::string clickMarker(int markerLeft, int windowLeft = 0) const;

    sim::Sim sim;
};

class SimTest : public ::testing::Test, public Session {};

const Json& element(const Json& dump, std::string_view key);
// Events of one kind ("sound", "box", ...), in order.
std::vector<Json> events(const Json& dump, std::string_view kind);
// A window's left, top, width and height as the dump reports them.
std::vector<std::int64_t> geometry(const Json& dump, std::string_view key);

std::string str(std::int64_t n);

} // namespace bamso::simtest

namespace bamso::simtest {

// Carries out script lines in which "@Name" stands for the screen point at the
// middle of the game window's element Name as it is now; returns the reasons
// of the refusals printed on the way.
std::vector<std::string> play(Session& s, std::string_view lines);

} // namespace bamso::simtest
