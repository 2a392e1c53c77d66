// Where Bamso is, in words: each scene is an outdoor place over a room of the
// human's house, and he is in one or the other.

#include "UnitBamso/UnitBamso.h"

#include <array>

namespace bamso {

namespace {
struct Place {
    const char* outdoors;
    const char* indoors;
};
// By GameState::Scene, 1 to 4.
constexpr std::array<Place, 4> kPlaces{{
    {"Park", "Chamber"},
    {"School", "Corridor"},
    {"Farm", "Cellar"},
    {"Town", "Kitchen"},
}};

std::string lowerFirst(std::string word)
{
    if (!word.empty() && word[0] >= 'A' && word[0] <= 'Z')
        word[0] = static_cast<char>(word[0] - 'A' + 'a');
    return word;
}
} // namespace

std::string TForm1::placeName() const
{
    if (state.Scene < 1 || state.Scene > kPlaces.size())
        return {};
    const Place& place = kPlaces[state.Scene - 1];
    if (state.Indoors == 1)
        return std::string(place.indoors) + ", " + lowerFirst(place.outdoors) + " above";
    return std::string(place.outdoors) + ", " + lowerFirst(place.indoors) + " below";
}

} // namespace bamso
