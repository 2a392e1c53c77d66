#pragma once

// The white-box commands: `set` writes a state field or an element's property
// directly, `call` runs one routine or handler by name.

#include "sim/Script.h"

namespace bamso::sim {

Refusal setCommand(Engine& engine, const Words& words);
Refusal callCommand(Engine& engine, const Words& words);

} // namespace bamso::sim
