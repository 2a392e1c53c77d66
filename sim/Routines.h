#pragma once

// The three windows' handlers and routines by name, for the `call` command.

#include "sim/Script.h"

#include <functional>
#include <string_view>

namespace bamso {
class TForm1;
class TAboutBox;
class TFormReklama;
} // namespace bamso

namespace bamso::sim {

using Handler = std::function<void()>;

// A routine or handler of the game window, its argument (if it takes one)
// checked against its range; sets `out` when the call is allowed.
Refusal gameRoutine(bamso::TForm1& game, std::string_view name, const Words& words, Handler& out);
// A handler of an information window; empty when it has none of that name.
Handler aboutHandler(bamso::TAboutBox& about, std::string_view name);
Handler billboardHandler(bamso::TFormReklama& billboard, std::string_view name);

} // namespace bamso::sim
