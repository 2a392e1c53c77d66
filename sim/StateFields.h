#pragma once

// The game window's state fields by name, in declaration order, for the dump
// and for `set`. A value set is cut to the field's own width, as the game's
// byte arithmetic would.

#include "UnitBamso/GameState.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace bamso::sim {

struct StateField {
    const char* name;
    std::int64_t (*get)(const bamso::GameState&);
    void (*set)(bamso::GameState&, std::int32_t);
};

// The fourteen numeric fields; SoundDir, the one text, is handled on its own.
std::span<const StateField> stateFields();
const StateField* findStateField(std::string_view name);

} // namespace bamso::sim
