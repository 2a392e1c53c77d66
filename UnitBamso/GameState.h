#pragma once

#include <cstdint>
#include <string>

namespace bamso {

// The game window's state: one-byte counters and flags, 32-bit coordinates and
// the sound directory. Widths and signedness matter: the rules compare and wrap
// in these types.
struct GameState {
    std::int8_t WalkPhase = 0;   // next walking picture, 0..5
    std::uint8_t Scene = 0;      // 1 park/chamber, 2 school/corridor, 3 farm/cellar, 4 town/kitchen
    std::int8_t Stage = 0;       // quest stage 0..10
    std::int8_t Score = 0;       // last shown: Jars * 11 + Stage
    std::int8_t Jars = 0;        // honey jars eaten this game, 0..2
    std::uint8_t GoingLeft = 0;  // 1 while the current step goes left
    std::uint8_t Indoors = 0;    // 1 while the hero is in the lower strip
    std::uint8_t MousePhase = 0; // which mouse picture comes next
    std::uint8_t SoundOn = 0;    // sounds play only while it is 1
    std::int32_t HeroX = 0;      // the hero's left + 23
    std::int32_t LeftEdge = 0;   // left scene-change threshold
    std::int32_t RightEdge = 0;  // right scene-change threshold: outer width - 40
    std::int32_t StripTop = 0;   // ground line of the outdoor strip
    std::int32_t PanelTop = 0;   // ground line of the indoor strip
    std::string SoundDir;        // where the sound files live, ending in a separator
};

} // namespace bamso
