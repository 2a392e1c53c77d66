#pragma once

// The numbered help topics the game asks for, and the page of the help each
// one opens, for every host's help viewer. This is the only place where topic
// numbers meet page names.

#include <string_view>

namespace bamso {

// Where an unknown topic and the contents land.
inline constexpr std::string_view kHelpContentsPage = "index.html";

// The page of a topic; the contents page for a topic without a page of its own.
std::string_view helpPageForTopic(int topic);

} // namespace bamso
