#pragma once

// Which artwork file draws which picture of the game.

#include <QString>

#include <string_view>

namespace bamso::host {

// The SVG file (a bare name like "park.svg") behind a picture's source name;
// empty for a name we have no artwork for.
QString assetFileFor(std::string_view source);

// Where the artwork is built into the program.
inline constexpr const char* kArtRoot = ":/art/";

} // namespace bamso::host
