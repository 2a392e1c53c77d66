#pragma once

// Which artwork file draws which picture of the game, and the list of all of
// them, which the page loads before the game starts.

#include <string>
#include <string_view>
#include <vector>

namespace bamso::web {

// The SVG file (a bare name like "park.svg") behind a picture's source name;
// empty for a name we have no artwork for. A frame suffix ("ImageSource#7")
// is not part of the name asked for here.
std::string artFileFor(std::string_view source);

// Every file artFileFor can name.
std::vector<std::string> allArtFiles();

} // namespace bamso::web
