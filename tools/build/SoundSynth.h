#pragma once

// The game's two sound effects, synthesised rather than recorded so that the
// sources carry no binary audio and every build produces the same bytes.
// Both come out as complete WAV files: 16-bit PCM, mono, kSoundRate samples
// per second.

#include <cstdint>
#include <vector>

namespace bamso::tools {

inline constexpr int kSoundRate = 22050;

// The star chime played on every successful action: a short upward arpeggio
// of bell tones, well under a second.
std::vector<std::uint8_t> makeStarWav();

// The applause ("oklaski") played when a honey jar is eaten: a crowd of
// clappers that swells and fades over two to three seconds.
std::vector<std::uint8_t> makeApplauseWav();

} // namespace bamso::tools
