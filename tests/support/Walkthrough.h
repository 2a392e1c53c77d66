#pragma once

// The winning walkthrough (tests/data/walkthrough.json): one level as a player
// wins it, shared by every test that plays the whole game. Each test finds
// where to click from the game it plays, by the names given here.

#include <nlohmann/json.hpp>

#include <fstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace bamso::test {

struct WalkStep {
    std::string story;
    // The scene to walk to first (the game's Scene); 0: stay where he is.
    int scene = 0;
    // An element of the game window to stand by and right-click, and the item
    // of its popup menu to choose. No object: walk left until `leadsTo` holds.
    std::string object;
    std::string item;
    // What the game's state shows afterwards: its fields by name ("Stage").
    std::vector<std::pair<std::string, int>> leadsTo;
    // A honey jar is eaten, which ends the level.
    bool jar = false;
};

inline std::vector<WalkStep> loadWalkthrough(const std::string& path = BAMSO_WALKTHROUGH)
{
    std::ifstream file(path);
    if (!file)
        throw std::runtime_error("cannot read the walkthrough " + path);
    const nlohmann::ordered_json walkthrough = nlohmann::ordered_json::parse(file);
    std::vector<WalkStep> steps;
    for (const nlohmann::ordered_json& s : walkthrough.at("level")) {
        WalkStep step{s.at("story").get<std::string>(), s.value("scene", 0), s.value("object", ""),
                      s.value("item", ""), {}, s.value("jar", false)};
        const nlohmann::ordered_json leadsTo = s.value("leadsTo", nlohmann::ordered_json::object());
        for (const auto& [field, value] : leadsTo.items())
            step.leadsTo.emplace_back(field, value.get<int>());
        steps.push_back(std::move(step));
    }
    return steps;
}

} // namespace bamso::test
