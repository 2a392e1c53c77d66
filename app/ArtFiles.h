#pragma once

// Which artwork file draws which picture of the game, for every host: the
// desktop has the files built in, the web page fetches them.

#include <string>
#include <string_view>
#include <vector>

namespace bamso {

// The SVG file (a bare name like "park.svg") behind a picture's source name;
// empty for a name we have no artwork for.
std::string artFileFor(std::string_view source);

// Every file artFileFor can name.
std::vector<std::string> allArtFiles();

} // namespace bamso
