#pragma once

// Where a finger's right click lands. Fingers are wider than the game's
// smallest objects (the letter is 14 by 10 pixels), so a long press that
// misses every object with a popup menu goes to the nearest one within reach
// instead, at the point of it nearest the finger. The rules still get a right
// click inside the object; this is the page's reading of a finger, not a rule.

#include "toolkit/Geometry.h"

#include <optional>

namespace bamso::kit {
class Form;
}

namespace bamso::web {

// The client point to right-click for a finger at `p` (client coordinates):
// `p` itself where a popup menu belongs there; none where no object with a
// menu is within `reach` (the finger's rest then only shows a hint).
std::optional<kit::Point> touchTarget(const kit::Form& form, kit::Point p, int reach);

} // namespace bamso::web
