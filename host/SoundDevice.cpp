#include "host/SoundDevice.h"

#include "host/FileLookup.h"

namespace bamso::host {

std::string SoundDevice::open(const std::string& path)
{
    // Whatever the name matches goes to the player, file or not, so that the
    // error box says what is wrong with it; a name that matches nothing goes
    // as it is, and the box shows the sound system's own words.
    return player_.open(findEntryIgnoringCase(path).value_or(path));
}

} // namespace bamso::host
