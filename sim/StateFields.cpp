/*
 * Builds a constexpr table of name, getter and setter for the game state's numeric fields, each
 * entry generated from a member pointer. Lookup scans the table by exact name, and an unknown name
 * gives null.
 */
#include "sim/StateFields.h"

#include <array>

namespace bamso::sim {

namespace {

// The setter casts the 32-bit value to the member's own type, so a narrower field keeps only its
// low bits: were a field 8-bit unsigned, setting 300 would store 44.
template <auto Member>
constexpr StateField field(const char* name)
{
    using T = std::remove_reference_t<decltype(std::declval<bamso::GameState&>().*Member)>;
    return {name, [](const bamso::GameState& s) -> std::int64_t { return s.*Member; },
            [](bamso::GameState& s, std::int32_t v) { s.*Member = static_cast<T>(v); }};
}

using G = bamso::GameState;
constexpr std::array kFields{
    field<&G::WalkPhase>("WalkPhase"),   field<&G::Scene>("Scene"),         field<&G::Stage>("Stage"),
    field<&G::Score>("Score"),           field<&G::Jars>("Jars"),           field<&G::GoingLeft>("GoingLeft"),
    field<&G::Indoors>("Indoors"),       field<&G::MousePhase>("MousePhase"), field<&G::SoundOn>("SoundOn"),
    field<&G::HeroX>("HeroX"),           field<&G::LeftEdge>("LeftEdge"),   field<&G::RightEdge>("RightEdge"),
    field<&G::StripTop>("StripTop"),     field<&G::PanelTop>("PanelTop"),
};

} // namespace

std::span<const StateField> stateFields()
{
    return kFields;
}

const StateField* findStateField(std::string_view name)
{
    for (const StateField& f : kFields)
        if (name == f.name)
            return &f;
    return nullptr;
}

} // namespace bamso::sim
